#include "fiscal/des/ExportacaoDESPBH.h"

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
#include <QFileDialog>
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
    d->setDate(ModuloDados ? ModuloDados->ObterDataServidor() : QDate::currentDate());
    return d;
}

}

TExportacaoDESPBH::TExportacaoDESPBH(QWidget *dono, std::unique_ptr<TSolicitante> solicitante) : TJanela(dono, false, std::move(solicitante))
{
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
    edtFilial = new QLineEdit(this);
    edtFilial->setObjectName(QStringLiteral("edtFilial"));
    edtFilial->setMaxLength(3);
    edtFilial->setMaximumWidth(60);
    cbxFilial = new QComboBox(this);
    cbxFilial->setObjectName(QStringLiteral("cbxFilial"));
    auto *rotuloFilial = new QLabel(QStringLiteral("Filial"), this);
    rotuloFilial->setBuddy(edtFilial);
    grade->addWidget(rotuloFilial, 0, 0, 1, 2);
    grade->addWidget(edtFilial, 1, 0);
    grade->addWidget(cbxFilial, 1, 1);
    edtNomedoArquivo = new QLineEdit(this);
    edtNomedoArquivo->setObjectName(QStringLiteral("edtNomedoArquivo"));
    auto *procurar = new QPushButton(QStringLiteral("..."), this);
    procurar->setObjectName(QStringLiteral("btnProcurar"));
    procurar->setMaximumWidth(30);
    auto *rotuloArquivo = new QLabel(QStringLiteral("Arquivo a gerar"), this);
    rotuloArquivo->setBuddy(edtNomedoArquivo);
    grade->addWidget(rotuloArquivo, 2, 0, 1, 2);
    auto *linhaArquivo = new QHBoxLayout;
    linhaArquivo->addWidget(edtNomedoArquivo, 1);
    linhaArquivo->addWidget(procurar);
    grade->addLayout(linhaArquivo, 3, 0, 1, 2);

    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    btnExportar = new QPushButton(QStringLiteral("Exportar"), this);
    btnExportar->setObjectName(QStringLiteral("btnExportar"));
    btnExportar->setDefault(true);
    Button2 = new QPushButton(QStringLiteral("Cancelar"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    botoes->addWidget(btnExportar);
    botoes->addWidget(Button2);
    coluna->addLayout(botoes);

    if (ModuloDados) {
        db::Dataset d;
        d.setConnection(&ModuloDados->Empresa);
        d.setLockType(db::LockType::ReadOnly);
        d.setSql(QStringLiteral("select FILIAL, DESCFIL from FILIAL order by DESCFIL"));
        d.open();
        for (; !d.eof(); d.next())
            cbxFilial->addItem(d.field(1).asString().trimmed(), d.field(0).asString().trimmed());
    }
    cbxFilial->setCurrentIndex(-1);
    connect(cbxFilial, &QComboBox::activated, this, [this](int i) { edtFilial->setText(cbxFilial->itemData(i).toString()); });
    connect(edtFilial, &QLineEdit::textChanged, this, [this](const QString &t) { cbxFilial->setCurrentIndex(cbxFilial->findData(t.trimmed())); });
    connect(procurar, &QPushButton::clicked, this, [this] {
        const QString nome = QFileDialog::getSaveFileName(this, QStringLiteral("Arquivo a gerar"), edtNomedoArquivo->text(), QString(), nullptr,
                                                          QFileDialog::DontUseNativeDialog);
        if (!nome.isEmpty())
            edtNomedoArquivo->setText(nome);
    });
    connect(btnExportar, &QPushButton::clicked, this, [this] {
        ui::setModalResult(this, QDialog::Accepted);
        close();
    });
    connect(Button2, &QPushButton::clicked, this, [this] {
        ui::setModalResult(this, QDialog::Rejected);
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
    const auto valor = [&opcoes](const char *nome) {
        const QString chave = QString::fromLatin1(nome) + u'=';
        for (const QString &l : opcoes)
            if (l.startsWith(chave))
                return l.mid(chave.size());
        return QString();
    };
    for (auto [caixa, nome] : {std::pair{edtDataInicial, "edtDataInicial->Date"}, std::pair{edtDataFinal, "edtDataFinal->Date"}}) {
        const QDateTime data = QDateTime::fromString(valor(nome), Qt::ISODate);
        if (data.isValid())
            caixa->setDate(data.date());
    }
    edtFilial->setText(valor("edtFilial->Text"));
    edtNomedoArquivo->setText(valor("edtNomedoArquivo->Text"));
}

void TExportacaoDESPBH::GravarMemorias()
{
    TJanela::GravarMemorias();
    if (!ModuloDados)
        return;
    ModuloDados->GravarOpcoes(objectName(), {QStringLiteral("edtDataInicial->Date=") + QDateTime(edtDataInicial->date(), QTime(0, 0)).toString(Qt::ISODate),
                                             QStringLiteral("edtDataFinal->Date=") + QDateTime(edtDataFinal->date(), QTime(0, 0)).toString(Qt::ISODate),
                                             QStringLiteral("edtFilial->Text=") + edtFilial->text(),
                                             QStringLiteral("edtNomedoArquivo->Text=") + edtNomedoArquivo->text()});
}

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
    if (ui::runModal(&dialogo) == QDialog::Accepted)
        dialogo.ExportarDES();
}

}
