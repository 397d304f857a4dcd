// Public names of this subsystem; page/main.js makes them globals.
import './pdf.css';

export {};
