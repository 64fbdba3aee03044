import '@testing-library/jest-dom/vitest';
import '../../test-utils/resizeObserver';
import '../../test-utils/animations';
import { render, screen, waitFor } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { Drawer, DrawerBody, DrawerFooter, DrawerHeader } from './Drawer';
import { Modal, ModalBody, ModalHeader } from './Modal';
import { Notification } from './Notification';

describe('Modal', () => {
  it('shows a titled dialog over an open overlay and closes on Escape or its button', async () => {
    const user = userEvent.setup();
    const onClose = vi.fn();
    const { container } = render(
      <Modal open onClose={onClose} size="lg">
        <ModalHeader title="Rename" description="Choose a new name" closeButtonLabel="Close" onClose={onClose} />
        <ModalBody>
          <input aria-label="Name" />
        </ModalBody>
      </Modal>,
    );
    expect(container.querySelector('.tvq-overlay')).toHaveClass('tvq-modal__wrapper', 'tvq-overlay--open');
    const dialog = screen.getByRole('dialog', { name: 'Rename' });
    expect(dialog).toHaveClass('tvq-modal', 'tvq-modal--lg');
    expect(dialog).toHaveAccessibleDescription('Choose a new name');
    expect(screen.getByRole('heading', { level: 2, name: 'Rename' })).toHaveClass('tvq-title', 'tvq-modal__title');
    await user.click(screen.getByRole('button', { name: 'Close' }));
    expect(onClose).toHaveBeenCalledTimes(1);
    await user.keyboard('{Escape}');
    expect(onClose).toHaveBeenCalledTimes(2);
  });

  it('renders no dialog while closed', () => {
    const { container } = render(<Modal>hidden</Modal>);
    expect(screen.queryByRole('dialog')).not.toBeInTheDocument();
    expect(container.querySelector('.tvq-overlay')).not.toHaveClass('tvq-overlay--open');
  });
});

describe('Drawer', () => {
  it('shows its dialog while open and gives every footer child the item class', async () => {
    const dialog = () => screen.queryByRole('dialog');
    const { rerender } = render(
      <Drawer open>
        <DrawerHeader title="Sources" closeButtonLabel="Close" />
        <DrawerBody>body</DrawerBody>
        <DrawerFooter>
          <button type="button" className="own">
            Save
          </button>
        </DrawerFooter>
      </Drawer>,
    );
    await waitFor(() => expect(dialog()).not.toBeNull());
    expect(screen.getByRole('dialog', { name: 'Sources' })).toHaveClass('tvq-drawer');
    expect(screen.getByRole('button', { name: 'Save' }).className).toBe('tvq-drawer__footer__item');
    expect(screen.getByRole('button', { name: 'Close' })).toHaveClass('tvq-drawer__btn', 'tvq-btn--md');
    rerender(<Drawer open={false}>gone</Drawer>);
    await waitFor(() => expect(dialog()).toBeNull());
    expect(dialog()).not.toBeInTheDocument();
  });
});

describe('Notification', () => {
  it.each(['error', 'warning', 'info', 'success'] as const)('of kind %s is a status with its icon', (kind) => {
    const { container } = render(
      <Notification kind={kind} title="Saved" subtitle="All good" closeButtonLabel="Dismiss" />,
    );
    const status = screen.getByRole('status');
    expect(status).toHaveClass('tvq-notification', `tvq-notification--${kind}`, 'tvq-notification--inline');
    expect(container.querySelector('svg.tvq-notification__icon')).not.toBeNull();
    expect(screen.getByRole('button', { name: 'Dismiss' })).toHaveClass('tvq-notification__btn');
  });

  it('as a toast without close button', () => {
    render(<Notification kind="info" toast hideCloseButton title="t" />);
    expect(screen.getByRole('status')).toHaveClass('tvq-notification--toast');
    expect(screen.queryByRole('button')).not.toBeInTheDocument();
  });
});
