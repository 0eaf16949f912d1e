/*
 * Asks for the branch, the month and the file name, remembers them between uses and then starts
 * the generation. The dialog only collects and checks the input: btnGerarClick closes it with a
 * result, and GerarArquivoDPMP reads the fields of the closed dialog and hands them to
 * TArquivoDPMPGerar. The company's parameter is checked before the dialog is even created.
 */
#include "fiscal/dpmp/ArquivoDPMPDadosGeracao.h"

#include "fiscal/DialogosDeArquivo.h"
#include "fiscal/dpmp/ArquivoDPMP.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "platform/db/Field.h"
#include "platform/settings/Storage.h"
#include "platform/ui/MdiHost.h"
#include "platform/ui/Modal.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace fiscal {

TArquivoDPMPDadosGeracao::TArquivoDPMPDadosGeracao(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TJanela(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("ArquivoDPMPDadosGeracao"));
    setWindowTitle(QString::fromUtf8("Arquivo DPMP para a ANP: Geração"));
    auto *coluna = new QVBoxLayout(this);
    auto *grade = new QGridLayout;
    coluna->addLayout(grade);

    // This gives edtFilial and cbxFilial their widgets, so it must run before they are placed in
    // the grid.
    CamposDeFilial(this, edtFilial, cbxFilial);
    auto *lblFilial = new QLabel(QStringLiteral("Filial"), this);
    lblFilial->setBuddy(edtFilial);
    grade->addWidget(lblFilial, 0, 0, 1, 2);
    grade->addWidget(edtFilial, 1, 0);
    grade->addWidget(cbxFilial, 1, 1);

    edtMesReferencia = new QDateEdit(this);
    edtMesReferencia->setObjectName(QStringLiteral("edtMesReferencia"));
    edtMesReferencia->setDisplayFormat(QStringLiteral("MMMM/yyyy"));
    // the first day of the list stands for a month not given
    edtMesReferencia->setMinimumDate(QDate(1900, 1, 1));
    // The server's date is preferred; the workstation's clock serves only when there is no
    // ModuloDados.
    edtMesReferencia->setDate(ModuloDados ? ModuloDados->ObterDataServidor() : QDate::currentDate());
    auto *lblMes = new QLabel(QString::fromUtf8("Mês de referência"), this);
    lblMes->setBuddy(edtMesReferencia);
    grade->addWidget(lblMes, 2, 0, 1, 2);
    grade->addWidget(edtMesReferencia, 3, 0, 1, 2);

    edtNomedoArquivo = LinhaDoArquivoAGerar(this, grade, 4, QStringLiteral("Procurar modelo de relatório"));
    std::tie(btnGerar, btnCancelar) = BotoesDaJanela(this, coluna, QStringLiteral("Gerar"), QStringLiteral("btnGerar"), QStringLiteral("btnCancelar"));

    PreencherFiliais(this, edtFilial, cbxFilial);
    // btnGerarClick raises on missing input, and an exception must not escape from a Qt slot,
    // hence the wrapper.
    connect(btnGerar, &QPushButton::clicked, this,
            Protegido(this, QStringLiteral("TArquivoDPMPDadosGeracao::btnGerarClick"), [this] { btnGerarClick(); }));

    MemoriaLocal.setStorage(std::make_shared<settings::RegistryStorage>(QStringLiteral("Software\\QVR\\Geral")));
    // The date is stored as ISO text, independent of the display format, and as an empty text when
    // no month is given. On restoring, a text that is no valid date, the empty one included,
    // leaves the month set above.
    MemoriaLocal.addText(QStringLiteral("edtMesReferencia.Date"),
                         [this] { return DataPreenchida(edtMesReferencia) ? edtMesReferencia->date().toString(Qt::ISODate) : QString(); },
                         [this](const QString &t) {
                             const QDate d = QDate::fromString(t, Qt::ISODate);
                             if (d.isValid())
                                 edtMesReferencia->setDate(d);
                         });
    MemoriaLocal.addText(QStringLiteral("edtNomedoArquivo.Text"), [this] { return edtNomedoArquivo->text(); },
                         [this](const QString &t) { edtNomedoArquivo->setText(t); });
    MemoriaLocal.addText(QStringLiteral("edtFilial.Text"), [this] { return edtFilial->text(); }, [this](const QString &t) { edtFilial->setText(t); });
    InicializarCustomizacao();
}

void TArquivoDPMPDadosGeracao::RestaurarMemorias()
{
    TJanela::RestaurarMemorias();
    // The object name is the key of the stored values. GravarMemorias sets the same one, and the
    // two must stay equal for saved values to be found again.
    MemoriaLocal.setFormName(objectName());
    MemoriaLocal.restore();
}

void TArquivoDPMPDadosGeracao::GravarMemorias()
{
    TJanela::GravarMemorias();
    MemoriaLocal.setFormName(objectName());
    MemoriaLocal.save();
}

void TArquivoDPMPDadosGeracao::btnGerarClick()
{
    // Missing input also ends the dialog: it closes as rejected before the error is raised, so
    // GerarArquivoDPMP returns without writing a file.
    if (!DataPreenchida(edtMesReferencia) || edtFilial->text().trimmed().isEmpty() || edtNomedoArquivo->text().trimmed().isEmpty()) {
        ui::setModalResult(this, QDialog::Rejected);
        close();
        throw EErro(QString::fromUtf8("Mês de referência, filial e o nome do arquivo devem ser informados"));
    }
    ui::setModalResult(this, QDialog::Accepted);
    close();
}

void GerarArquivoDPMP(std::unique_ptr<TSolicitante> solicitante)
{
    // The flag stays empty when the parameters are not open or lack the field, and an empty flag
    // refuses like any value other than S. Blanks and case do not count: ' s ' is accepted.
    QString gerar;
    if (ModuloDados && ModuloDados->ParametrosEmpresa.isActive())
        if (const db::Field *f = ModuloDados->ParametrosEmpresa.findField(QStringLiteral("GerarDPMP")))
            gerar = f->asString().trimmed().toUpper();
    if (gerar != u"S")
        throw EErro(QString::fromUtf8("O Tessela não está configurado para gerar o DPMP."));
    TArquivoDPMPDadosGeracao dialogo(ui::mainWindow(), std::move(solicitante));
    if (ui::runModal(&dialogo) != QDialog::Accepted)
        return;
    // The dialog is a local object, so its fields can still be read after it has closed.
    const QString arquivo = dialogo.edtNomedoArquivo->text().trimmed();
    TArquivoDPMPGerar gerador;
    // A failure raises here, so the success message is reached only after the file was committed.
    gerador.MontarArquivoDPMP(dialogo.edtFilial->text().trimmed(), dialogo.edtMesReferencia->date(), arquivo);
    MensagemInformacao(QString::fromUtf8("Arquivo '%1' foi gerado com sucesso").arg(arquivo));
}

void AbrirArquivoDPMPDadosGeracao(std::unique_ptr<TSolicitante> solicitante)
{
    GerarArquivoDPMP(std::move(solicitante));
}

}
