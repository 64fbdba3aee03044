import { useIntl } from 'react-intl';
import { Modal, ModalBody, ModalHeader } from '../design-system';
import type { Command } from '../shared/records/assistantRecord';
import { SourcesList } from './SourcesList';

export interface SourcesModalProps {
  command?: Command;
  isOpen: boolean;
  messageId: string;
  onClose: () => void;
}

/** The window with an answer's sources list. */
export function SourcesModal({ command, isOpen, messageId, onClose }: SourcesModalProps) {
  const intl = useIntl();
  return (
    <Modal open={isOpen} onClose={onClose}>
      <ModalHeader
        closeButtonLabel={intl.formatMessage({ id: 'common.closeModal' })}
        title={intl.formatMessage({ id: 'sources.title' })}
        onClose={onClose}
      />
      <ModalBody>
        <SourcesList command={command} messageId={messageId} onClose={onClose} />
      </ModalBody>
    </Modal>
  );
}
