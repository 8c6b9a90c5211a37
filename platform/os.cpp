// Placeholder until the os service lands.
