import { Col, Container, Row, Spinner } from '../design-system';

/** Full-window loading indicator while a screen's script loads. */
export function PageLoadingIndicator() {
  return (
    <Container>
      <Row>
        <Col>
          <Spinner className="lmk-spinner-overlay" />
        </Col>
      </Row>
    </Container>
  );
}
