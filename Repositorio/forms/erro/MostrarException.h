#pragma once
#include "Repositorio/forms/erro/SuporteQVR.h"

#include <QDialog>
#include <QStringList>
#include <exception>
#include <functional>
#include <source_location>

class QLabel;
class QFrame;
class QPlainTextEdit;
class QPushButton;

// The error window: the message for the operator, advice when the database is behind, the
// technical details of where the error was caught and raised, and the support link.
class TMostrarException : public QDialog {
    Q_OBJECT
public:
    // `dono` is the component where the error happened; a window dono also parents the dialog.
    explicit TMostrarException(QObject *dono = nullptr);

    // Shows the short box first for an ordinary message; the window for a technical one or
    // when the operator asks for the details. The silent abort shows nothing.
    void Mostrar(QObject *sender, const std::exception &excecao, const QString &metodo,
                 const std::source_location &onde);
    // The same, naming `linha` as the line of `metodo` where the error was caught.
    void Mostrar(QObject *sender, const std::exception &excecao, const QString &metodo, unsigned linha,
                 const std::source_location &onde);

    // The support file: the log started over with the error and the technical details,
    // followed by the snapshot of the open windows and the system information.
    QStringList ObterInformacoesTecnicas();

    // Packs the support file into a private temporary folder, keeps it while the support
    // page is open and removes it afterwards. Raises EErro when the folder or the file
    // cannot be made; a click on URLdaQVR shows that error instead.
    void URLdaQVRClick();

    // Messages with these texts go straight to the window.
    static bool ErroTecnico(const QString &mensagem);

    QStringList InformacoesTecnicas;

    QPlainTextEdit *edtErro = nullptr;
    QPlainTextEdit *edtDetalhes = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnDetalhes = nullptr;
    QFrame *pnlSuperior = nullptr;
    QLabel *imgPare = nullptr;
    QLabel *lblSisInfo = nullptr;
    QLabel *URLdaQVR = nullptr;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void PreencherInformacoesTecnicas(QObject *sender, const std::exception &excecao, const QString &metodo,
                                      unsigned linha, const std::source_location &onde);
    void AconselharSobreBancoDeDados();
    QObject *dono_ = nullptr;
};

// Shows a caught exception: `metodo` is the qualified method that caught it, `onde` the line.
// Nothing raised inside the dialog escapes; the silent abort is never shown.
void MostrarException(QObject *dono, const std::exception &excecao, const QString &metodo,
                      std::source_location onde = std::source_location::current(), QObject *sender = nullptr);
void MostrarException(QObject *dono, const std::exception &excecao, const QString &classe, const QString &metodo,
                      std::source_location onde = std::source_location::current(), QObject *sender = nullptr);
// The same with the line of `metodo` given by the caller, as the application's handler names it.
void MostrarException(QObject *dono, QObject *sender, const std::exception &excecao, const QString &metodo,
                      unsigned linha, std::source_location onde = std::source_location::current());

// The revision check of the database: the situation 0 (nothing to say), 1 or 2 (out of
// date), anything else (could not be read). Without one the data module's VerificarRevisoes
// answers. Returns the one replaced.
using TVerificadorDeRevisoes = std::function<int()>;
TVerificadorDeRevisoes DefinirVerificadorDeRevisoes(TVerificadorDeRevisoes verificador);

// The control of the menu command that is running (a menu item's action or a toolbar button),
// named by the error dialog; the dispatcher sets it while the command runs. Returns the one
// it replaces.
QObject *DefinirUltimoItemDoMenu(QObject *item);
QObject *UltimoItemDoMenu();
