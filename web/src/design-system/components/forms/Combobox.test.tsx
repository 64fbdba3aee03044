import '@testing-library/jest-dom/vitest';
import '../../test-utils/resizeObserver';
import { useState } from 'react';
import { render, screen, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { Combobox } from './Combobox';

const LANGUAGES = ['English', 'Engineering', 'French'];

function Languages({ readOnly = false }: { readOnly?: boolean }) {
  const [value, setValue] = useState<string | null>(null);
  return (
    <Combobox
      items={LANGUAGES}
      itemToString={(item) => item}
      value={value}
      onChange={setValue}
      label="Language"
      placeholder="Choose"
      noItemsFoundLabel="Nothing found"
      helperText="Pick one"
      readOnly={readOnly}
    />
  );
}

const optionTexts = () => screen.queryAllByRole('option').map((option) => option.textContent?.trim());

describe('Combobox', () => {
  it('offers every item as soon as its input gets the focus', async () => {
    const user = userEvent.setup();
    render(<Languages />);
    const input = screen.getByRole('combobox', { name: 'Language' });
    expect(input).toHaveClass('tvq-listbox__btn', 'tvq-listbox__btn--md', 'tvq-listbox__btn--placeholder');
    expect(input).toHaveAccessibleDescription('Pick one');
    await user.click(input);
    expect(optionTexts()).toEqual(LANGUAGES);
  });

  it('narrows the list by the query, ignoring case, and shows the empty text', async () => {
    const user = userEvent.setup();
    render(<Languages />);
    const input = screen.getByRole('combobox', { name: 'Language' });
    await user.type(input, 'ENG');
    expect(optionTexts()).toEqual(['English', 'Engineering']);
    await user.clear(input);
    await user.type(input, 'xyz');
    expect(optionTexts()).toEqual([]);
    const empty = screen.getByText('Nothing found');
    expect(empty).toHaveClass('tvq-combobox__item--empty');
    expect(empty).toHaveAttribute('role', 'none');
  });

  it('chooses an option, shows its text and marks it selected', async () => {
    const user = userEvent.setup();
    render(<Languages />);
    const input = screen.getByRole('combobox', { name: 'Language' });
    await user.type(input, 'fre');
    await user.click(screen.getByRole('option', { name: 'French' }));
    expect(input).toHaveValue('French');
    expect(input).not.toHaveClass('tvq-listbox__btn--placeholder');
    await user.click(screen.getByRole('button'));
    const french = screen.getByRole('option', { name: 'French' });
    expect(french).toHaveAttribute('aria-selected', 'true');
    expect(within(french).getByText((_, element) => element?.tagName === 'svg')).toBeInTheDocument();
  });

  it('offers no list while read-only', async () => {
    const user = userEvent.setup();
    render(<Languages readOnly />);
    const input = screen.getByRole('combobox', { name: 'Language' });
    expect(input).toHaveClass('tvq-listbox__btn--read-only');
    await user.click(input);
    expect(screen.queryByRole('listbox')).not.toBeInTheDocument();
  });
});
