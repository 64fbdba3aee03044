import { useIntl } from 'react-intl';
import { useAppDispatch } from '../store/hooks';
import { OverflowMenu, OverflowMenuItem, Spinner } from '../design-system';
import { statusEntryOf, type DocumentRecord } from './documentRecord';
import { deleteDocument, disableDocument, DocumentErrorCode, enableDocument } from './documentsOperations';

export interface DocumentOptionsMenuProps {
  document: DocumentRecord;
  onRead: (documentId: string) => void;
}

/** The actions the document's status allows; a spinner while one of them runs. */
export function DocumentOptionsMenu({ document, onRead }: DocumentOptionsMenuProps) {
  const intl = useIntl();
  const dispatch = useAppDispatch();
  if (document.processing) return <Spinner size="sm" />;
  const entry = statusEntryOf(document.status ?? '');
  const text = (id: string) => intl.formatMessage({ id }, { document: document.name });
  const target = { documentId: document.id, organizationId: document.organizationId, userId: document.userId };
  const success = (id: string) => ({ notifications: { fulfilled: { title: text(id) } } });
  if (!entry.canRead && !entry.canSwitch && !entry.canDelete) return null;
  return (
    <OverflowMenu
      align="bottom-left"
      size="sm"
      tooltipText={intl.formatMessage({ id: 'common.options' })}
      aria-label={intl.formatMessage({ id: 'common.options' })}
    >
      {entry.canRead && (
        <OverflowMenuItem onClick={() => onRead(document.id)}>{text('documents.read')}</OverflowMenuItem>
      )}
      {entry.canSwitch && !document.enabled && (
        <OverflowMenuItem
          onClick={() =>
            void dispatch(
              enableDocument({
                ...target,
                options: {
                  notifications: {
                    fulfilled: { title: text('documents.enableSuccess') },
                    rejected: {
                      [DocumentErrorCode.MAX_TOKENS_EXCEEDED]: {
                        title: text('documents.maxTokensExceeded.title'),
                        subtitle: text('documents.maxTokensExceeded.description'),
                      },
                    },
                  },
                },
              }),
            )
          }
        >
          {text('documents.enable')}
        </OverflowMenuItem>
      )}
      {entry.canSwitch && document.enabled && (
        <OverflowMenuItem
          onClick={() => void dispatch(disableDocument({ ...target, options: success('documents.disableSuccess') }))}
        >
          {text('documents.disable')}
        </OverflowMenuItem>
      )}
      {entry.canDelete && (
        <OverflowMenuItem
          danger
          onClick={() => void dispatch(deleteDocument({ ...target, options: success('documents.deleteSuccess') }))}
        >
          {text('documents.delete')}
        </OverflowMenuItem>
      )}
    </OverflowMenu>
  );
}
