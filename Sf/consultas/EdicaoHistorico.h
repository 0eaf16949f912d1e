#pragma once
// The history composers: a counterpart whose register names a pattern (`HistoricoMontado`) has
// its documents' history written from a few labelled fields. The labels are part of the text:
// the fields are found again by them.
#include <QDialog>
#include <QString>
#include <QStringList>

#include <vector>

class QLineEdit;
class QPushButton;

struct ModeloDeHistorico {
    int Tipo;
    const char *Titulo; // after "Histórico montado - "
    struct Campo {
        const char *Rotulo;
        const char *Nome;
        bool Data;
    };
    std::vector<Campo> Campos;
    const char *MensagemDeCampoVazio;
};

// The patterns 1 to 8; null for another number.
const ModeloDeHistorico *ModeloDoHistorico(int tipo);

// Each label, one blank and its value, the fields joined by one blank.
QString MontarHistorico(const ModeloDeHistorico &m, const QStringList &valores);
// The values found again in a history: what follows each label up to the next one.
QStringList ValoresDoHistorico(const ModeloDeHistorico &m, const QString &historico);

class TEdicaoHistorico : public QDialog {
    Q_OBJECT
public:
    TEdicaoHistorico(QWidget *owner, const ModeloDeHistorico &modelo);

    void PreencherDoHistorico(const QString &historico);
    QStringList Valores() const;
    QLineEdit *Edicao(int i) const { return edicoes_[size_t(i)]; }
    QString TextoMontado;
    QPushButton *btnOk = nullptr, *btnCancel = nullptr;

    // An empty field is told and the dialog stays open with what was typed.
    void btnOkClick();

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    const ModeloDeHistorico &modelo_;
    std::vector<QLineEdit *> edicoes_;
};

// The composer of the counterpart's pattern over the current history: true with `historico`
// replaced when it was confirmed; false, the history as it was, for no pattern or a cancel.
bool ComporHistorico(QWidget *owner, int tipo, QString &historico);
