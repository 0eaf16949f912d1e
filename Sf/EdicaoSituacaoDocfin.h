#pragma once
// The situation of one document: the operator picks the new `SITPGTO`, written with the date
// of the change.
#include <QDialog>
#include <QString>

class QComboBox;
class QPushButton;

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
    TEdicaoSituacaoDocfin(QWidget *owner, const QString &sitpgto, int numint, bool receber);

    // Writes the chosen situation; false when it is the one the document had.
    bool Gravar();

    QComboBox *cbxSituacao = nullptr;
    QPushButton *btnOK = nullptr, *btnCancelar = nullptr;

private:
    QString anterior_;
    int numint_;
    bool receber_;
};
