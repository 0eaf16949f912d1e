#pragma once
#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"

#include <QDialog>
#include <QString>
#include <QStringList>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
namespace ui {
class DatasetGrid;
}

// The texts at the foot of the About box: who made the program and where to ask. They come
// from [Instalacao] of "tessela.instalacao.ini" in the program's folder; the address is the
// support page's.
struct TMarcaDaInstalacao {
    QString Empresa;
    QString Endereco1;
    QString Endereco2;
    QString Site;
};
TMarcaDaInstalacao ObterMarcaDaInstalacao();

// "Informações sobre este sistema": the installation's status, the change history kept beside
// the program and the operations log of the last weeks.
class TSobreEsteSistema : public QDialog {
    Q_OBJECT
public:
    explicit TSobreEsteSistema(QWidget *dono = nullptr);

    // The diagnostic log of this window as a new block, for the support desk.
    QStringList ObterInformacoesTecnicas();
    // Loads a page the first time it shows.
    void pgcInfoChange(int indice);
    // Writes the technical information to a private file and opens the support page with it.
    void URLdaQVRClick();
    // Whether a report of the status text failed (the text is then red).
    bool StatusComFalha() const { return falha_; }

    QLabel *ProgramIcon = nullptr;
    QTabWidget *pgcInfo = nullptr;
    QWidget *tbsStatus = nullptr;
    QWidget *tbsHistoria = nullptr;
    QWidget *tbsLog = nullptr;
    QPlainTextEdit *edtSisInfo = nullptr;
    QPlainTextEdit *edtHistory = nullptr;
    ui::DatasetGrid *grdRegmov = nullptr;
    QLabel *lblCompanyName = nullptr;
    QLabel *lblEndereco1 = nullptr;
    QLabel *lblEndereco2 = nullptr;
    QLabel *lblSisInfo = nullptr;
    QLabel *URLdaQVR = nullptr;
    QPushButton *btnOK = nullptr;
    db::Dataset qryRegmov{QStringLiteral("qryRegmov")};
    db::DataSource dtsRegmov;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void MontarStatus();
    void CarregarHistoria();
    void AbrirLog();
    bool falha_ = false;
};

// The help menu's "&Sobre este sistema": the box over the main window, modal, freed afterwards.
void MostrarSobreEsteSistema();
