import { useCallback, useEffect, useState } from 'react';
import { shallowEqual } from 'react-redux';
import { usePolling } from '../shared/hooks/usePolling';
import { useAppDispatch, useAppSelector } from '../store/hooks';
import { setSidePanel } from '../store/mainSlice';
import { useCurrentAssistant } from '../store/useCurrentAssistant';
import { ChatPanel } from '../design-system';
import type { SidePanelProps } from '../store/mainSlice';
import { isFinalStatus } from './documentRecord';
import { DocumentList } from './DocumentList';
import { DocumentReader } from './DocumentReader';
import { getDocument, getDocuments } from './documentsOperations';
import { selectAssistantDocuments, selectConversationDocuments } from './documentsSlice';

/** The side panel of the personal documents: the list, read again while documents process, and the reader. */
export default function DocumentsPanel({ conversationId }: SidePanelProps) {
  const dispatch = useAppDispatch();
  const { llmAppId, organizationId } = useCurrentAssistant();
  const userId = useAppSelector((state) => state.auth.user?.id);
  const [page, setPage] = useState(1);
  const [selectedId, setSelectedId] = useState<string>();
  const documents = useAppSelector(
    (state) =>
      conversationId
        ? selectConversationDocuments(state, conversationId)
        : selectAssistantDocuments(state, llmAppId ?? ''),
    shallowEqual,
  );
  const { total, tokens, listLoading, documentLoading, entities } = useAppSelector((state) => state.documents);
  const allFinal = documents.every((document) => isFinalStatus(document.status));

  // The read's promise lets the polling wait for its answer before it asks again.
  const readList = useCallback(
    () => dispatch(getDocuments({ conversationId, llmAppId, organizationId, page, userId })),
    [dispatch, conversationId, llmAppId, organizationId, page, userId],
  );
  usePolling({ callback: readList, stopPolling: allFinal });

  useEffect(() => {
    if (documents.length === 0 && total > 0) setPage(1);
  }, [documents.length, total]);

  const close = () => dispatch(setSidePanel({ type: null, opened: false }));
  const read = (documentId: string) => {
    setSelectedId(documentId);
    void dispatch(getDocument({ documentId, organizationId, userId }));
  };

  return (
    <ChatPanel className="lmk-documents">
      {selectedId !== undefined ? (
        <DocumentReader
          document={entities[selectedId]}
          loading={documentLoading}
          onBack={() => setSelectedId(undefined)}
          onClose={close}
        />
      ) : (
        <DocumentList
          documents={documents}
          loading={listLoading}
          total={total}
          tokens={tokens}
          page={page}
          onPageChange={setPage}
          onRead={read}
          onClose={close}
        />
      )}
    </ChatPanel>
  );
}
