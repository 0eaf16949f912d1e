#pragma once
// The change log's two outside programs: QVR_RegVer.exe, which works on the parameter tables'
// log, on the schedule and at disconnection, and QVR_RegTab.exe, which archives and removes old
// RegTab rows up to a cut-off date. Each is found beside the program first, then in the current
// folder and on PATH, started by argument list without waiting, its password handed through its
// standard input (never the command line), and a failure or a non-zero exit code reported.
#include <QByteArray>
#include <QDate>
#include <QDialog>
#include <QString>
#include <QStringList>
#include <functional>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace db {
class Connection;
}

namespace dbtools {

QString LocalizarProgramaExterno(const QString &arquivo);

struct TExecucaoExterna {
    QStringList Argumentos;
    QByteArray Entrada; // the scrambled password and a line break
};

// "release", then the scrambled client number, data source, catalogue and user.
TExecucaoExterna ExecucaoDoRegVer(const QString &conexao, const QString &numeroDoCliente);
// "release", the archive folder ("*" when blank), the cut-off date as yyyymmdd, then the
// scrambled data source, catalogue and user.
TExecucaoExterna ExecucaoDaLimpezaRegTab(const QString &conexao, const QString &pasta, const QDate &corte);

// From the server's day and an age of the list: that far back, one month more, that month's
// last day. Invalid for "Não remover", an empty or any other text.
QDate DataDeCorteDaLimpeza(const QDate &servidor, const QString &prazo);
QStringList PrazosDaLimpezaRegTab();

// Where a run ends: the program's name, its exit code, or the error that kept it from starting.
// Without a handler, a failure is written to the diagnostic log and a non-zero code shown.
using TFimDoProgramaExterno = std::function<void(const QString &arquivo, int codigo, const QString &erro)>;
TFimDoProgramaExterno DefinirFimDoProgramaExterno(TFimDoProgramaExterno fim);

// False when the program is found nowhere (nothing is done then).
bool IniciarProgramaExterno(const QString &arquivo, const TExecucaoExterna &execucao);

void ExecutarProgramaRegVer(db::Connection &conexao);
// Reads the stored settings ("Pasta", "Prazo" of LimpezaRegTab); `quem` must be an administrator.
void ExecutarLimpezaRegTab(db::Connection &conexao, const QString &quem);

// The schedule's hooks and "Limpeza..." of the log's maintenance menu.
void RegistrarProgramasDoRegistro();

}

class TLimpezaRegTab : public QDialog {
    Q_OBJECT
public:
    explicit TLimpezaRegTab(QWidget *dono = nullptr);
    // The schedule's clean-up, held off while the dialog is open, runs at its next tick again,
    // unless "Executar agora" ran.
    ~TLimpezaRegTab() override;
    void btnProgramarClick();
    void btnExecutarClick();
    QLineEdit *edtPasta = nullptr;
    QComboBox *edtPeriodo = nullptr;
    QPushButton *btnProgramar = nullptr, *btnExecutar = nullptr, *btnCancelar = nullptr;

private:
    bool segurouALimpeza_ = false;
};
