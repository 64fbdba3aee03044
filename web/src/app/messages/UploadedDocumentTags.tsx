import { useIntl } from 'react-intl';
import { Tag } from '../../design-system';

export interface UploadedDocument {
  id?: string;
  name?: string;
}

export interface UploadedDocumentTagsProps {
  documents?: readonly unknown[];
  onDelete?: (documentId: string) => void;
}

/** The assistant's own documents as closable tags under the input. */
export function UploadedDocumentTags({ documents, onDelete }: UploadedDocumentTagsProps) {
  const intl = useIntl();
  if (!documents || documents.length === 0) return null;
  return (
    <div className="tvq-mt-2">
      {(documents as UploadedDocument[]).map((document, index) => (
        <Tag
          key={document.id ?? index}
          closable
          closeBtnLabel={intl.formatMessage({ id: 'main.deleteDocument' }, { name: document.name })}
          onClose={() => document.id !== undefined && onDelete?.(document.id)}
        >
          {document.name}
        </Tag>
      ))}
    </div>
  );
}
