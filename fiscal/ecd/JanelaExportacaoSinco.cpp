/*
 * Asks for a period and a work folder in a modal window, then writes the Sinco files after it
 * closes. Exportar checks the options and marks the window accepted, and AbrirExportacaoSinco goes
 * on to Executar only in that case. Unlike the Manad window, it keeps its values through entries
 * registered in Memoria, with no overrides of its own for restoring and saving.
 */
#include "fiscal/ecd/JanelaExportacaoSinco.h"

#include "fiscal/DialogosDeArquivo.h"
#include "fiscal/ecd/JanelasAnteriores_p.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "platform/ui/MdiHost.h"
#include "platform/ui/Modal.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace fiscal::ecd {

TExportacaoSinco::TExportacaoSinco(QWidget *dono, std::unique_ptr<TSolicitante> solicitante) : TJanela(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("ExportacaoSinco"));
    setWindowTitle(QString::fromUtf8("Exportação de Sinco"));
    auto *coluna = new QVBoxLayout(this);
    coluna->addWidget(GrupoDoPeriodo(this, edtDataInicial, edtDataFinal));
    edtDataInicial->setObjectName(QStringLiteral("edtDataInicial"));
    edtDataFinal->setObjectName(QStringLiteral("edtDataFinal"));
    auto *grade = new QGridLayout;
    coluna->addLayout(grade);
    auto *rotulo = new QLabel(QStringLiteral("Pasta de trabalho"), this);
    edtPastaTrabalho = janelas::Linha(this, "edtPastaTrabalho");
    rotulo->setBuddy(edtPastaTrabalho);
    btnPasta = new QPushButton(QStringLiteral("..."), this);
    btnPasta->setObjectName(QStringLiteral("btnPasta"));
    grade->addWidget(rotulo, 0, 0, 1, 2);
    grade->addWidget(edtPastaTrabalho, 1, 0);
    grade->addWidget(btnPasta, 1, 1);
    std::tie(btnExportar, btnCancelar) =
        BotoesDaJanela(this, coluna, QStringLiteral("Exportar"), QStringLiteral("btnExportar"), QStringLiteral("Button2"));
    connect(btnPasta, &QPushButton::clicked, this, [this] {
        // The dialog opens at the folder already typed and returns an empty text when cancelled,
        // in which case the current folder stays.
        const QString pasta = QFileDialog::getExistingDirectory(this, QString::fromUtf8("Definição da pasta de trabalho"), edtPastaTrabalho->text());
        if (!pasta.isEmpty())
            edtPastaTrabalho->setText(pasta);
    });
    connect(btnExportar, &QPushButton::clicked, this, [this] { Exportar(); });
    // the folder and the period are the workstation's, kept under the window's name
    Memoria.addText(QStringLiteral("edtPastaTrabalho.Text"), [this] { return edtPastaTrabalho->text(); },
                    [this](const QString &v) { edtPastaTrabalho->setText(v); });
    for (const auto &[nome, data] : {std::pair{"edtDataFinal.Date", edtDataFinal}, std::pair{"edtDataInicial.Date", edtDataInicial}}) {
        // The lambdas capture this plain copy of the pointer, since capturing a structured binding
        // is not allowed before C++20. By value it also outlasts the loop.
        QDateEdit *d = data;
        Memoria.addText(QString::fromLatin1(nome), [d] { return DataPreenchida(d) ? d->date().toString(QStringLiteral("dd/MM/yyyy")) : QString(); },
                        [d](const QString &v) {
                            // A kept text that is empty or not a date leaves the edit with the
                            // date it had.
                            if (const QDate x = DataDasOpcoes(v); x.isValid())
                                d->setDate(x);
                        });
    }
    InicializarCustomizacao();
    // Has to come after the addText calls above, which tell Memoria which controls to fill.
    RestaurarMemorias();
}

TOpcoesSinco TExportacaoSinco::Opcoes() const
{
    // The values are given by position, so their order must follow the members of TOpcoesSinco:
    // start, end, folder.
    return {janelas::DataEscolhida(edtDataInicial), janelas::DataEscolhida(edtDataFinal), edtPastaTrabalho->text()};
}

// A refusal closes the window without marking it accepted, so nothing is run, and the message
// appears once the window is gone. The user has to open it again to correct the options.
void TExportacaoSinco::Exportar()
{
    const QString recusa = VerificarOpcoesSinco(Opcoes());
    if (recusa.isEmpty()) {
        ui::setModalResult(this, QDialog::Accepted);
        close();
        return;
    }
    close();
    MensagemErro(recusa);
}

TResultadoECD TExportacaoSinco::Executar()
{
    TResultadoECD r;
    {
        // The inner block ends the hourglass before the message below is shown; otherwise it would
        // last while the user reads it.
        TAmpulheta ampulheta;
        r = ExecutarExportacaoSinco(ModuloDados->Empresa, Opcoes());
    }
    if (r.desfecho == TDesfechoECD::Gerado)
        MensagemInformacao(r.mensagem);
    else
        MensagemErro(r.mensagem);
    return r;
}

void AbrirExportacaoSinco(std::unique_ptr<TSolicitante> solicitante)
{
    // Kept on the stack past the modal loop because Executar reads the period and the folder from
    // its controls.
    TExportacaoSinco janela(ui::mainWindow(), std::move(solicitante));
    if (ui::runModal(&janela) != QDialog::Accepted)
        return;
    janela.Executar();
}

}
