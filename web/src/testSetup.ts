import { configure } from '@testing-library/dom';

// Queries wait for the state they look for; a busy machine may take seconds to load a lazy screen.
configure({ asyncUtilTimeout: 10_000 });
