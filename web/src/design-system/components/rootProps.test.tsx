import '@testing-library/jest-dom/vitest';
import '../test-utils/resizeObserver';
import type { ReactElement } from 'react';
import { render } from '@testing-library/react';
import { Combobox } from './forms/Combobox';
import { FileUploader } from './forms/FileUploader';
import { Pagination } from './layout/Pagination';

// Props a component does not know itself reach its root element.
const EXTRA = { 'aria-label': 'Results', 'data-origin': 'caller', title: 'Hint' } as const;

describe.each<[string, string, (extra: typeof EXTRA) => ReactElement]>([
  ['Combobox', 'DIV', (extra) => <Combobox items={['a']} itemToString={(item) => item} label="Letter" {...extra} />],
  ['FileUploader', 'DIV', (extra) => <FileUploader buttonLabel="Add files" {...extra} />],
  [
    'Pagination',
    'NAV',
    (extra) => <Pagination pageSize={10} pageSizes={[10]} totalItems={3} itemRangeText={() => ''} {...extra} />,
  ],
])('%s', (_, tag, element) => {
  it('passes further props to its root and keeps its own classes', () => {
    const { container } = render(element(EXTRA));
    const root = container.firstElementChild!;
    expect(root.tagName).toBe(tag);
    for (const [name, value] of Object.entries(EXTRA)) expect(root).toHaveAttribute(name, value);
    expect(root.className).toMatch(/^tvq-/);
  });
});
