// Placeholder until the headless driver lands.
