import '@testing-library/jest-dom/vitest';
import { fireEvent, render, screen } from '@testing-library/react';
import { FileUploader } from './FileUploader';

function setup(disabled = false) {
  const onChange = vi.fn();
  const { container } = render(
    <FileUploader accept={['.pdf', '.txt']} multiple buttonLabel="Add files" onChange={onChange} disabled={disabled} />,
  );
  const input = container.querySelector<HTMLInputElement>('input[type="file"]')!;
  const chooser = vi.spyOn(input, 'click');
  return { onChange, input, chooser, button: screen.getByRole('button', { name: 'Add files' }), container };
}

describe('FileUploader', () => {
  it('opens the file chooser from its button and hands the change on', () => {
    const { onChange, input, chooser, button, container } = setup();
    expect(container.firstElementChild).toHaveClass('tvq-form-item', 'tvq-file-uploader');
    expect(input).toHaveAttribute('accept', '.pdf,.txt');
    expect(input).toHaveAttribute('tabindex', '-1');
    expect(input).toHaveClass('tvq-visually-hidden');
    fireEvent.click(button);
    expect(chooser).toHaveBeenCalledTimes(1);
    fireEvent.change(input);
    expect(onChange).toHaveBeenCalledTimes(1);
  });

  it('does nothing while disabled', () => {
    const { onChange, input, chooser, button } = setup(true);
    fireEvent.click(button);
    fireEvent.change(input);
    expect(chooser).not.toHaveBeenCalled();
    expect(onChange).not.toHaveBeenCalled();
  });
});
