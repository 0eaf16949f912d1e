/*
 * Shows the dialog that asks for period, branch and file name, then generates the declaration. The
 * button only accepts and closes the window; AbrirExportacaoDESPBH sees that result and calls
 * ExportarDES, which reads the fields of the closed but still existing dialog. RestaurarMemorias
 * and GravarMemorias carry the four values from one use to the next through ModuloDados, and share
 * the names under which they are stored.
 */
#include "fiscal/des/ExportacaoDESPBH.h"

#include "fiscal/DialogosDeArquivo.h"
#include "fiscal/des/DeclaracaoDES.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/ui/MdiHost.h"
#include "platform/ui/Modal.h"

#include <QComboBox>
#include <QDateTime>
#include <QDateEdit>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace fiscal {

namespace {

QDateEdit *DataDoDES(QWidget *dono, const char *nome)
{
    auto *d = new QDateEdit(dono);
    d->setObjectName(QString::fromLatin1(nome));
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    d->setCalendarPopup(true);
    // The server's date is preferred to the workstation's clock, which serves only when there is
    // no ModuloDados.
    d->setDate(ModuloDados ? ModuloDados->ObterDataServidor() : QDate::currentDate());
    return d;
}

}

TExportacaoDESPBH::TExportacaoDESPBH(QWidget *dono, std::unique_ptr<TSolicitante> solicitante) : TJanela(dono, false, std::move(solicitante))
{
    // This name is also the key of the saved options, so changing it loses the values users have
    // stored.
    setObjectName(QStringLiteral("ExportacaoDESPBH"));
    setWindowTitle(QString::fromUtf8("Exportação para a DES - Versão 3.0"));
    auto *coluna = new QVBoxLayout(this);
    auto *periodo = new QGroupBox(QString::fromUtf8("Período"), this);
    auto *linhaPeriodo = new QHBoxLayout(periodo);
    edtDataInicial = DataDoDES(periodo, "edtDataInicial");
    edtDataFinal = DataDoDES(periodo, "edtDataFinal");
    auto *de = new QLabel(QStringLiteral("De:"), periodo);
    de->setBuddy(edtDataInicial);
    auto *ate = new QLabel(QString::fromUtf8("Até:"), periodo);
    ate->setBuddy(edtDataFinal);
    for (QWidget *w : std::initializer_list<QWidget *>{de, edtDataInicial, ate, edtDataFinal})
        linhaPeriodo->addWidget(w);
    linhaPeriodo->addStretch();
    coluna->addWidget(periodo);

    auto *grade = new QGridLayout;
    coluna->addLayout(grade);
    CamposDeFilial(this, edtFilial, cbxFilial);
    auto *rotuloFilial = new QLabel(QStringLiteral("Filial"), this);
    rotuloFilial->setBuddy(edtFilial);
    grade->addWidget(rotuloFilial, 0, 0, 1, 2);
    grade->addWidget(edtFilial, 1, 0);
    grade->addWidget(cbxFilial, 1, 1);
    edtNomedoArquivo = LinhaDoArquivoAGerar(this, grade, 2, QStringLiteral("Arquivo a gerar"));
    std::tie(btnExportar, Button2) = BotoesDaJanela(this, coluna, QStringLiteral("Exportar"), QStringLiteral("btnExportar"), QStringLiteral("Button2"));

    PreencherFiliais(this, edtFilial, cbxFilial);
    // No export here: the accepted result is what AbrirExportacaoDESPBH waits for before it starts
    // the work.
    connect(btnExportar, &QPushButton::clicked, this, [this] {
        ui::setModalResult(this, QDialog::Accepted);
        close();
    });

    InicializarCustomizacao();
}

// The last values are kept in the options table under the window's name, as text.
void TExportacaoDESPBH::RestaurarMemorias()
{
    TJanela::RestaurarMemorias();
    if (!ModuloDados)
        return;
    QStringList opcoes;
    ModuloDados->LerOpcoes(objectName(), opcoes);
    // Finds the first line that starts with the name and "=", and returns all that follows, so a
    // value may itself contain "=". A name not found gives an empty text.
    const auto valor = [&opcoes](const char *nome) {
        const QString chave = QString::fromLatin1(nome) + u'=';
        for (const QString &l : opcoes)
            if (l.startsWith(chave))
                return l.mid(chave.size());
        return QString();
    };
    for (auto [caixa, nome] : {std::pair{edtDataInicial, "edtDataInicial->Date"}, std::pair{edtDataFinal, "edtDataFinal->Date"}}) {
        const QDateTime data = QDateTime::fromString(valor(nome), Qt::ISODate);
        // A missing or unreadable date leaves the one set by the constructor.
        if (data.isValid())
            caixa->setDate(data.date());
    }
    // Unlike the dates, the texts are set even when nothing was stored, which clears the field.
    edtFilial->setText(valor("edtFilial->Text"));
    edtNomedoArquivo->setText(valor("edtNomedoArquivo->Text"));
}

void TExportacaoDESPBH::GravarMemorias()
{
    TJanela::GravarMemorias();
    if (!ModuloDados)
        return;
    // Names must match those read in RestaurarMemorias letter for letter. Dates are saved in ISO
    // form at midnight, such as "edtDataInicial->Date=2024-01-31T00:00:00", so they do not depend
    // on the display format.
    ModuloDados->GravarOpcoes(objectName(), {QStringLiteral("edtDataInicial->Date=") + QDateTime(edtDataInicial->date(), QTime(0, 0)).toString(Qt::ISODate),
                                             QStringLiteral("edtDataFinal->Date=") + QDateTime(edtDataFinal->date(), QTime(0, 0)).toString(Qt::ISODate),
                                             QStringLiteral("edtFilial->Text=") + edtFilial->text(),
                                             QStringLiteral("edtNomedoArquivo->Text=") + edtNomedoArquivo->text()});
}

// The lines are complete before the file is written, so a missing branch or a period without notes
// raises its error with the file untouched. The message appears only after both steps succeed.
void TExportacaoDESPBH::ExportarDES()
{
    TAmpulheta ampulheta;
    const QStringList linhas = LinhasDoDES(ModuloDados->Empresa, edtFilial->text(), edtDataInicial->date(), edtDataFinal->date());
    GravarDES(linhas, edtNomedoArquivo->text());
    MensagemInformacao(QStringLiteral("Arquivo %1 gerado com sucesso!").arg(edtNomedoArquivo->text().trimmed()));
}

void AbrirExportacaoDESPBH(std::unique_ptr<TSolicitante> solicitante)
{
    TExportacaoDESPBH dialogo(ui::mainWindow(), std::move(solicitante));
    // Any other way of closing the dialog exports nothing.
    if (ui::runModal(&dialogo) == QDialog::Accepted)
        dialogo.ExportarDES();
}

}
