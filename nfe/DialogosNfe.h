#pragma once
// The small dialogs of the electronic-document desks: the justifications of a cancellation and
// of a contingency, the range of a disablement, the text of a correction letter, the receipt of
// a lost batch and the question the document editor asks before changing an authorised note.
// Each check is also a function, so the step that uses the text checks it again.
#include <QDate>
#include <QDialog>
#include <QString>

class QButtonGroup;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace nfe {

// The first failing check's message; empty when the text passes. Justifications are counted
// trimmed: blanks say nothing to the authority.
QString VerificarJustificativa(const QString &texto);
QString VerificarTextoDaCorrecao(const QString &texto);
QString VerificarRecibo(const QString &recibo);

struct FaixaDeInutilizacao {
    QString NumeroInicial, NumeroFinal, Documento, DescricaoDoDocumento, Serie, Data, Justificativa;
};
QString VerificarFaixaDeInutilizacao(const FaixaDeInutilizacao &faixa);

// The base of the five: Enter moves to the next control, OK closes only when the checks pass.
class TDialogoDeEventoNfe : public QDialog {
    Q_OBJECT
public:
    explicit TDialogoDeEventoNfe(QWidget *dono);
    QPushButton *btnOk = nullptr;
    QPushButton *btnCancelar = nullptr;
    void btnOkClick();

protected:
    virtual QString Verificar() const = 0;
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void Botoes(class QBoxLayout *layout);
};

class TJustificativaCancelamentoNfe : public TDialogoDeEventoNfe {
    Q_OBJECT
public:
    explicit TJustificativaCancelamentoNfe(QWidget *dono);
    QLineEdit *edtJustificativa = nullptr;

protected:
    QString Verificar() const override;
};

class TJustificativaContigenciaNfe : public TDialogoDeEventoNfe {
    Q_OBJECT
public:
    // `tipoEmissao`: 9 hides the choice; 2, 5, 6 and 7 fix it; any other leaves "FS" chosen.
    TJustificativaContigenciaNfe(QWidget *dono, const QString &justificativa, int tipoEmissao);
    QLineEdit *edtJustificativa = nullptr;
    QGroupBox *rdgTipoContingencia = nullptr;
    QButtonGroup *grupo = nullptr;
    // 0 FS, 1 FS-DA, 2 SVC-AN, 3 SVC-RS.
    int IndiceDoTipo() const;

protected:
    QString Verificar() const override;
};

class TInutilizacaoNumeroNfe : public TDialogoDeEventoNfe {
    Q_OBJECT
public:
    explicit TInutilizacaoNumeroNfe(QWidget *dono);
    QLineEdit *edtNumeroInicial = nullptr;
    QLineEdit *edtNumeroFinal = nullptr;
    QLineEdit *edtCoddoc = nullptr;
    QComboBox *cbxCoddoc = nullptr;
    QLineEdit *edtSerie = nullptr;
    QDateEdit *edtData = nullptr;
    QLineEdit *edtJustificativa = nullptr;
    FaixaDeInutilizacao Faixa() const;
    // The types of the models given (the notes' 55 and 65 unless told), from the administrator
    // connection.
    void CarregarDocumentos(const QStringList &modelos = {QStringLiteral("55"), QStringLiteral("65")});

protected:
    QString Verificar() const override;
};

class TTextoCCeNfe : public TDialogoDeEventoNfe {
    Q_OBJECT
public:
    TTextoCCeNfe(QWidget *dono, const QString &texto, const QString &sequencia);
    QPlainTextEdit *edtTextoCorrecao = nullptr;

protected:
    QString Verificar() const override;
};

class TAjusteDuplicidadeNfe : public TDialogoDeEventoNfe {
    Q_OBJECT
public:
    explicit TAjusteDuplicidadeNfe(QWidget *dono);
    QLineEdit *edtRecibo = nullptr;
    QLineEdit *edtProtocolo = nullptr; // hidden

protected:
    QString Verificar() const override;
};

// Asked by the document editor before it changes a document whose own note is authorised,
// cancelled or denied: "Sim" is OK, "Não" (holding the focus) is Cancel.
class TPerguntaNotaAutorizada : public QDialog {
    Q_OBJECT
public:
    explicit TPerguntaNotaAutorizada(QWidget *dono);
    QLabel *lblTexto[4] = {};
    QPushButton *btnSim = nullptr;
    QPushButton *btnNao = nullptr;
};

// What the document editor asks through its hook: the question shown modally, centred on the
// editor's main window; only "Não" (or closing it) refuses.
bool PerguntarNotaAutorizada(QWidget *editor);

// The statuses of the record that make the editor ask ("5", "6", "7").
bool StatusPedeConfirmacaoDeEdicao(const QString &statusInterno);

} // namespace nfe
