#pragma once
// The situation of one document: cancelled, pending, internal, renegotiated or returned, with
// what each change carries to the instalments, links and accounting entries.
#include <QDialog>
#include <QString>

#include <vector>

class QLabel;
class QPushButton;
class QRadioButton;

struct SituacaoDoDocumento {
    const char *Codigo;
    const char *Texto;
};
// "P" to "C", in the order the lists show them.
const std::vector<SituacaoDoDocumento> &SituacoesDosDocumentos();
// The text of a code; "Indefinido" for any other.
QString TextoDaSituacao(const QString &codigo);

class TEdicaoSituacaoDocfin : public QDialog {
    Q_OBJECT
public:
    // Raises, and no window opens, when the document may not change its situation.
    TEdicaoSituacaoDocfin(QWidget *owner, const QString &sitpgto, int numint, bool receber);

    // The code of the chosen button ('C', 'P', 'I', 'R', 'D').
    QChar NovaSituacao() const;
    // Writes the chosen situation; true once committed. A failure is raised with nothing written.
    bool Gravar();
    void btnOkClick();
    // After a receivable transfer or simple remittance was cancelled: the editor on a new one
    // filled from it, shown modally.
    void CriarCopia();

    QLabel *lblNumint = nullptr, *lblDocumento = nullptr, *lblCliente = nullptr, *lblHistorico = nullptr, *lblOperacao = nullptr,
           *lblLocal = nullptr, *lblValor = nullptr, *lblSituacao = nullptr;
    QRadioButton *rbtCancelado = nullptr, *rbtPendente = nullptr, *rbtInterno = nullptr, *rbtRenegociado = nullptr,
                 *rbtDevolvido = nullptr;
    QPushButton *btnOk = nullptr, *btnCancelar = nullptr;

private:
    QRadioButton *Botao(QChar codigo) const;
    QString anterior_;
    int numint_;
    bool receber_;
    bool oferecerCopia_ = false;
};
