// Keeps the platform library non-empty before any backend exists.
