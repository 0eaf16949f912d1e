#include "fiscal/dpmp/ArquivoDPMPDadosGeracao.h"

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
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace fiscal {

namespace {

bool MesDoDPMPPreenchido(const QDateEdit *d)
{
    return d->date() > d->minimumDate();
}

}

TArquivoDPMPDadosGeracao::TArquivoDPMPDadosGeracao(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TJanela(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("ArquivoDPMPDadosGeracao"));
    setWindowTitle(QString::fromUtf8("Arquivo DPMP para a ANP: Geração"));
    auto *coluna = new QVBoxLayout(this);
    auto *grade = new QGridLayout;
    coluna->addLayout(grade);

    edtFilial = new QLineEdit(this);
    edtFilial->setObjectName(QStringLiteral("edtFilial"));
    edtFilial->setMaxLength(3);
    edtFilial->setMaximumWidth(60);
    cbxFilial = new QComboBox(this);
    cbxFilial->setObjectName(QStringLiteral("cbxFilial"));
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
    edtMesReferencia->setDate(ModuloDados ? ModuloDados->ObterDataServidor() : QDate::currentDate());
    auto *lblMes = new QLabel(QString::fromUtf8("Mês de referência"), this);
    lblMes->setBuddy(edtMesReferencia);
    grade->addWidget(lblMes, 2, 0, 1, 2);
    grade->addWidget(edtMesReferencia, 3, 0, 1, 2);

    edtNomedoArquivo = new QLineEdit(this);
    edtNomedoArquivo->setObjectName(QStringLiteral("edtNomedoArquivo"));
    auto *procurar = new QPushButton(QStringLiteral("..."), this);
    procurar->setObjectName(QStringLiteral("btnProcurar"));
    procurar->setMaximumWidth(30);
    auto *lblArquivo = new QLabel(QStringLiteral("Arquivo a gerar"), this);
    lblArquivo->setBuddy(edtNomedoArquivo);
    grade->addWidget(lblArquivo, 4, 0, 1, 2);
    auto *linhaArquivo = new QHBoxLayout;
    linhaArquivo->addWidget(edtNomedoArquivo, 1);
    linhaArquivo->addWidget(procurar);
    grade->addLayout(linhaArquivo, 5, 0, 1, 2);

    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    btnGerar = new QPushButton(QStringLiteral("Gerar"), this);
    btnGerar->setObjectName(QStringLiteral("btnGerar"));
    btnGerar->setDefault(true);
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    botoes->addWidget(btnGerar);
    botoes->addWidget(btnCancelar);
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
        const QString nome = QFileDialog::getSaveFileName(this, QStringLiteral("Procurar modelo de relatório"), edtNomedoArquivo->text(), QString(),
                                                          nullptr, QFileDialog::DontUseNativeDialog);
        if (!nome.isEmpty())
            edtNomedoArquivo->setText(nome);
    });
    connect(btnGerar, &QPushButton::clicked, this,
            Protegido(this, QStringLiteral("TArquivoDPMPDadosGeracao::btnGerarClick"), [this] { btnGerarClick(); }));
    connect(btnCancelar, &QPushButton::clicked, this, [this] {
        ui::setModalResult(this, QDialog::Rejected);
        close();
    });

    MemoriaLocal.setStorage(std::make_shared<settings::RegistryStorage>(QStringLiteral("Software\\QVR\\Geral")));
    MemoriaLocal.addText(QStringLiteral("edtMesReferencia.Date"),
                         [this] { return MesDoDPMPPreenchido(edtMesReferencia) ? edtMesReferencia->date().toString(Qt::ISODate) : QString(); },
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
    if (!MesDoDPMPPreenchido(edtMesReferencia) || edtFilial->text().trimmed().isEmpty() || edtNomedoArquivo->text().trimmed().isEmpty()) {
        ui::setModalResult(this, QDialog::Rejected);
        close();
        throw EErro(QString::fromUtf8("Mês de referência, filial e o nome do arquivo devem ser informados"));
    }
    ui::setModalResult(this, QDialog::Accepted);
    close();
}

void GerarArquivoDPMP(std::unique_ptr<TSolicitante> solicitante)
{
    QString gerar;
    if (ModuloDados && ModuloDados->ParametrosEmpresa.isActive())
        if (const db::Field *f = ModuloDados->ParametrosEmpresa.findField(QStringLiteral("GerarDPMP")))
            gerar = f->asString().trimmed().toUpper();
    if (gerar != u"S")
        throw EErro(QString::fromUtf8("O Tessela não está configurado para gerar o DPMP."));
    TArquivoDPMPDadosGeracao dialogo(ui::mainWindow(), std::move(solicitante));
    if (ui::runModal(&dialogo) != QDialog::Accepted)
        return;
    const QString arquivo = dialogo.edtNomedoArquivo->text().trimmed();
    TArquivoDPMPGerar gerador;
    gerador.MontarArquivoDPMP(dialogo.edtFilial->text().trimmed(), dialogo.edtMesReferencia->date(), arquivo);
    MensagemInformacao(QString::fromUtf8("Arquivo '%1' foi gerado com sucesso").arg(arquivo));
}

void AbrirArquivoDPMPDadosGeracao(std::unique_ptr<TSolicitante> solicitante)
{
    GerarArquivoDPMP(std::move(solicitante));
}

}
