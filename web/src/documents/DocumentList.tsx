import { DocumentIcon } from '@heroicons/react/24/outline';
import { useEffect, useRef } from 'react';
import { useIntl } from 'react-intl';
import {
  ChatPanelBody,
  ChatPanelHeader,
  Col,
  EmptyState,
  Meter,
  Pagination,
  Row,
  TileSkeleton,
} from '../design-system';
import type { DocumentRecord } from './documentRecord';
import { DocumentCard } from './DocumentCard';
import { DOCUMENTS_PAGE_SIZE } from './documentsOperations';

const CONTEXT_CAPACITY = 100_000;

export interface DocumentListProps {
  documents: DocumentRecord[];
  loading: boolean;
  total: number;
  tokens: number;
  page: number;
  onPageChange: (page: number) => void;
  onRead: (documentId: string) => void;
  onClose: () => void;
}

export function DocumentList({
  documents,
  loading,
  total,
  tokens,
  page,
  onPageChange,
  onRead,
  onClose,
}: DocumentListProps) {
  const intl = useIntl();
  const text = (id: string) => intl.formatMessage({ id });
  // A deleted document takes the focus of its menu with it: the focus goes to the list.
  const list = useRef<HTMLDivElement>(null);
  const shown = useRef(documents.length);
  useEffect(() => {
    const fewer = documents.length < shown.current;
    shown.current = documents.length;
    const lost = !document.activeElement || document.activeElement === document.body;
    if (!fewer || !lost || !list.current) return;
    const first = list.current.querySelector<HTMLElement>('.lmk-documents__card button, .lmk-documents__card a');
    (first ?? list.current).focus();
  }, [documents]);
  return (
    <>
      <ChatPanelHeader
        title={text('documents.panelTitle')}
        closeButtonLabel={text('common.closePanel')}
        onClose={onClose}
      />
      <ChatPanelBody ref={list} tabIndex={-1}>
        {loading && documents.length === 0 ? (
          <Row gutter={3}>
            <Col col={12}>
              <TileSkeleton />
            </Col>
            <Col col={12}>
              <TileSkeleton />
            </Col>
          </Row>
        ) : documents.length === 0 ? (
          <EmptyState
            className="lmk-documents__empty-state"
            icon={<DocumentIcon />}
            title={text('documents.none')}
            subtitle={text('documents.none.subtitle')}
          />
        ) : (
          <Row gutter={3}>
            <Col col={12}>
              <Meter
                kind="info"
                className="tvq-mb-8"
                label={text('documents.tokensLabel')}
                minValue={0}
                maxValue={CONTEXT_CAPACITY}
                value={tokens}
                valueLabel={intl.formatNumber((tokens || 0) / CONTEXT_CAPACITY, { style: 'percent' })}
              />
            </Col>
            {documents.map((document) => (
              <Col col={12} key={document.id}>
                <DocumentCard document={document} onRead={onRead} />
              </Col>
            ))}
            <Col col={12}>
              <nav aria-label={text('common.pagination')}>
                <Pagination
                  className="tvq-mt-8"
                  page={page}
                  pageSize={DOCUMENTS_PAGE_SIZE}
                  pageSizes={[DOCUMENTS_PAGE_SIZE]}
                  totalItems={total}
                  pageLabel={text('common.page')}
                  pageSizesLabel={text('common.itemsPerPage')}
                  previousButtonLabel={text('common.previousPage')}
                  nextButtonLabel={text('common.nextPage')}
                  itemRangeText={(min, max, all) =>
                    intl.formatMessage({ id: 'common.pagination.range' }, { min, max, total: all })
                  }
                  onChange={onPageChange}
                />
              </nav>
            </Col>
          </Row>
        )}
      </ChatPanelBody>
    </>
  );
}
