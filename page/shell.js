// Page shell: utilities, messages, navigation, dashboard and start-up.
export {};
