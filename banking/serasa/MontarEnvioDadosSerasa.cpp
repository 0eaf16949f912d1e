#include "banking/serasa/MontarEnvioDadosSerasa.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/core/FiltroSQL.h"
#include "Repositorio/forms/consulta/FiltroEdicao.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "platform/ui/Modal.h"
#include "banking/serasa/RemessaSerasa.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/os/Process.h"
#include "platform/settings/Storage.h"
#include "platform/ui/MdiHost.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

QLineEdit *CaixaDeDataSerasa(QWidget *dono, const char *nome)
{
    auto *e = new QLineEdit(dono);
    e->setObjectName(QString::fromLatin1(nome));
    e->setInputMask(QStringLiteral("99/99/9999"));
    e->setMaximumWidth(100);
    return e;
}

QDate DataDigitadaSerasa(const QLineEdit *e) { return QDate::fromString(e->text(), QStringLiteral("dd/MM/yyyy")); }

QButtonGroup *AlternativasSerasa(QGroupBox *caixa, const QList<std::pair<QString, QString>> &itens, int colunas)
{
    auto *grupo = new QButtonGroup(caixa);
    auto *grade = new QGridLayout(caixa);
    int i = 0;
    for (const auto &[texto, codigo] : itens) {
        auto *b = new QRadioButton(texto, caixa);
        b->setProperty("codigo", codigo);
        grupo->addButton(b, i);
        grade->addWidget(b, i / colunas, i % colunas);
        ++i;
    }
    return grupo;
}

QString EscolhidoSerasa(const QButtonGroup *g) { return g->checkedButton() ? g->checkedButton()->property("codigo").toString() : QString(); }

void EscolherSerasa(QButtonGroup *g, const QString &codigo)
{
    for (QAbstractButton *b : g->buttons())
        if (b->property("codigo").toString() == codigo)
            b->setChecked(true);
}

}

namespace {

// The title selection's columns, with no row, for the filter.
void CamposDoFiltroSerasa(db::Dataset &campos)
{
    campos.setConnection(&ModuloDados->Empresa);
    QStringList linhas{QStringLiteral("select * from (%1) t where 1 = 0").arg(SqlDosTitulosSerasa())};
    ModuloDados->SubstituirTabelasQVR(linhas);
    campos.setSql(linhas);
    campos.open();
}

}

std::function<void(const QString &)> &TMontarEnvioDadosSerasa::Visualizador()
{
    static std::function<void(const QString &)> abrir = [](const QString &arquivo) {
        // the viewer gets the name as an argument of its own, never through a shell
        for (const char *programa : {"notepad", "xdg-open", "gedit", "kate", "mousepad"}) {
            const QString caminho = os::findExecutable(QString::fromLatin1(programa));
            if (!caminho.isEmpty()) {
                os::startDetached(caminho, {arquivo});
                return;
            }
        }
        throw EErro(QString::fromUtf8("Não foi encontrado um programa para visualizar '%1'").arg(arquivo));
    };
    return abrir;
}

TMontarEnvioDadosSerasa::TMontarEnvioDadosSerasa(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TJanela(dono, false, std::move(solicitante))
{
    if (!ModuloDados)
        throw EErro(QStringLiteral("Não há conexão com o banco de dados"));
    setObjectName(QStringLiteral("MontarEnvioDadosSerasa"));
    setWindowTitle(QStringLiteral("Dados Serasa: Remessa"));
    auto *coluna = new QVBoxLayout(this);

    auto *linhaFilial = new QHBoxLayout;
    auto *rotuloFilial = new QLabel(QStringLiteral("Filial"), this);
    edtFilial = new QLineEdit(this);
    edtFilial->setObjectName(QStringLiteral("edtFilial"));
    edtFilial->setMaximumWidth(60);
    rotuloFilial->setBuddy(edtFilial);
    cbxFilial = new QComboBox(this);
    cbxFilial->setObjectName(QStringLiteral("cbxFilial"));
    linhaFilial->addWidget(rotuloFilial);
    linhaFilial->addWidget(edtFilial);
    linhaFilial->addWidget(cbxFilial, 1);
    coluna->addLayout(linhaFilial);

    auto *linhaSequencial = new QHBoxLayout;
    ckbReenvio = new QCheckBox(QStringLiteral("Reenviar arquivo"), this);
    ckbReenvio->setObjectName(QStringLiteral("ckbReenvio"));
    linhaSequencial->addWidget(ckbReenvio);
    linhaSequencial->addStretch();
    auto *rotuloSequencial = new QLabel(QStringLiteral("Sequencial: "), this);
    edtSequencial = new QLineEdit(this);
    edtSequencial->setObjectName(QStringLiteral("edtSequencial"));
    edtSequencial->setMaximumWidth(80);
    rotuloSequencial->setBuddy(edtSequencial);
    linhaSequencial->addWidget(rotuloSequencial);
    linhaSequencial->addWidget(edtSequencial);
    coluna->addLayout(linhaSequencial);

    grbPeriodo = new QGroupBox(QString::fromUtf8("Período"), this);
    grbPeriodo->setObjectName(QStringLiteral("grbPeriodo"));
    {
        auto *l = new QHBoxLayout(grbPeriodo);
        auto *ini = new QLabel(QStringLiteral("Inicial"), grbPeriodo);
        cbxDataInicial = CaixaDeDataSerasa(grbPeriodo, "cbxDataInicial");
        ini->setBuddy(cbxDataInicial);
        auto *fim = new QLabel(QStringLiteral("Final"), grbPeriodo);
        cbxDataFinal = CaixaDeDataSerasa(grbPeriodo, "cbxDataFinal");
        fim->setBuddy(cbxDataFinal);
        l->addWidget(ini);
        l->addWidget(cbxDataInicial);
        l->addWidget(fim);
        l->addWidget(cbxDataFinal);
        l->addStretch();
    }
    coluna->addWidget(grbPeriodo);
    grbReenvio = new QGroupBox(QStringLiteral("Reenvio"), this);
    grbReenvio->setObjectName(QStringLiteral("grbReenvio"));
    {
        auto *l = new QHBoxLayout(grbReenvio);
        auto *r = new QLabel(QStringLiteral("Data do envio do arquivo:"), grbReenvio);
        cbxDataReenvio = CaixaDeDataSerasa(grbReenvio, "cbxDataReenvio");
        r->setBuddy(cbxDataReenvio);
        l->addWidget(r);
        l->addWidget(cbxDataReenvio);
        l->addStretch();
    }
    grbReenvio->hide();
    coluna->addWidget(grbReenvio);

    auto *situacao = new QGroupBox(QString::fromUtf8("Situação"), this);
    situacao->setObjectName(QStringLiteral("rdgSituacao"));
    rdgSituacao = AlternativasSerasa(situacao, {{QStringLiteral("Pendente"), QStringLiteral("P")}, {QStringLiteral("Quitado"), QStringLiteral("Q")}}, 2);
    coluna->addWidget(situacao);
    auto *periodicidade = new QGroupBox(QStringLiteral("Periodicidade"), this);
    periodicidade->setObjectName(QStringLiteral("rdgPeriodicidade"));
    rdgPeriodicidade = AlternativasSerasa(periodicidade,
                              {{QString::fromUtf8("Diário"), QStringLiteral("D")}, {QStringLiteral("Semanal"), QStringLiteral("S")},
                               {QStringLiteral("Quinzenal"), QStringLiteral("Q")}, {QStringLiteral("Mensal"), QStringLiteral("M")}},
                              2);
    coluna->addWidget(periodicidade);

    auto *linhaFiltro = new QHBoxLayout;
    memFiltro = new QPlainTextEdit(this);
    memFiltro->setObjectName(QStringLiteral("memFiltro"));
    memFiltro->setReadOnly(true);
    memFiltro->setMaximumHeight(60);
    btnFiltrar = new QPushButton(QStringLiteral("Mais filtros..."), this);
    btnFiltrar->setObjectName(QStringLiteral("btnFiltrar"));
    btnFiltrar->setToolTip(QStringLiteral("Acrescentar ou alterar filtros"));
    linhaFiltro->addWidget(memFiltro, 1);
    linhaFiltro->addWidget(btnFiltrar);
    coluna->addLayout(linhaFiltro);

    auto *linhaArquivo = new QHBoxLayout;
    auto *rotuloArquivo = new QLabel(QStringLiteral("Arquivo:"), this);
    edtArquivo = new QLineEdit(this);
    edtArquivo->setObjectName(QStringLiteral("edtArquivo"));
    rotuloArquivo->setBuddy(edtArquivo);
    auto *procurar = new QPushButton(QStringLiteral("..."), this);
    procurar->setMaximumWidth(30);
    linhaArquivo->addWidget(rotuloArquivo);
    linhaArquivo->addWidget(edtArquivo, 1);
    linhaArquivo->addWidget(procurar);
    coluna->addLayout(linhaArquivo);

    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    btnAplicar = new QPushButton(QStringLiteral("Gerar"), this);
    btnAplicar->setObjectName(QStringLiteral("btnAplicar"));
    btnVisualizar = new QPushButton(QStringLiteral("Visualizar"), this);
    btnVisualizar->setObjectName(QStringLiteral("btnVisualizar"));
    btnVisualizar->setToolTip(QStringLiteral("Visualizar último arquivo texto gerado"));
    btnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    botoes->addWidget(btnAplicar);
    botoes->addWidget(btnVisualizar);
    botoes->addWidget(btnFechar);
    coluna->addLayout(botoes);

    {
        db::Dataset d;
        d.setConnection(&ModuloDados->Empresa);
        d.setSql(QStringLiteral("select FILIAL, DESCFIL from FILIAL order by DESCFIL"));
        d.open();
        for (; !d.eof(); d.next())
            cbxFilial->addItem(d.field(1).asString().trimmed(), d.field(0).asString().trimmed());
        cbxFilial->setCurrentIndex(-1);
    }
    edtSequencial->setText(QString::number(ProximoSequencialSerasa(ModuloDados->Empresa)));

    connect(cbxFilial, &QComboBox::activated, this, [this](int i) { edtFilial->setText(cbxFilial->itemData(i).toString()); });
    connect(edtFilial, &QLineEdit::textChanged, this, [this](const QString &t) { cbxFilial->setCurrentIndex(cbxFilial->findData(t.trimmed())); });
    connect(ckbReenvio, &QCheckBox::toggled, this, [this] { ckbReenvioClick(); });
    connect(procurar, &QPushButton::clicked, this, [this] {
        const QString nome = QFileDialog::getSaveFileName(this, QStringLiteral("Arquivo"), edtArquivo->text());
        if (!nome.isEmpty())
            edtArquivo->setText(nome);
    });
    connect(btnAplicar, &QPushButton::clicked, this, Protegido(this, QStringLiteral("TMontarEnvioDadosSerasa::btnAplicarClick"), [this] { btnAplicarClick(); }));
    connect(btnVisualizar, &QPushButton::clicked, this,
            Protegido(this, QStringLiteral("TMontarEnvioDadosSerasa::btnVisualizarClick"), [this] { btnVisualizarClick(); }));
    connect(btnFiltrar, &QPushButton::clicked, this,
            Protegido(this, QStringLiteral("TMontarEnvioDadosSerasa::btnFiltrarClick"), [this] { btnFiltrarClick(); }));
    connect(btnFechar, &QPushButton::clicked, this, [this] { close(); });

    // the choices that come back with the window
    MemoriaLocal.setStorage(std::make_shared<settings::RegistryStorage>(QStringLiteral("Software\\QVR\\Geral")));
    MemoriaLocal.addText(QStringLiteral("cbxDataInicial.Text"), [this] { return cbxDataInicial->text(); }, [this](const QString &t) { cbxDataInicial->setText(t); });
    MemoriaLocal.addText(QStringLiteral("cbxDataFinal.Text"), [this] { return cbxDataFinal->text(); }, [this](const QString &t) { cbxDataFinal->setText(t); });
    MemoriaLocal.addText(QStringLiteral("edtArquivo.Text"), [this] { return edtArquivo->text(); }, [this](const QString &t) { edtArquivo->setText(t); });
    MemoriaLocal.addText(QStringLiteral("edtFilial.Text"), [this] { return edtFilial->text(); }, [this](const QString &t) { edtFilial->setText(t); });
    MemoriaLocal.addText(QStringLiteral("rdgSituacao.ItemIndex"), [this] { return EscolhidoSerasa(rdgSituacao); }, [this](const QString &t) { EscolherSerasa(rdgSituacao, t); });
    MemoriaLocal.addText(QStringLiteral("rdgPeriodicidade.ItemIndex"), [this] { return EscolhidoSerasa(rdgPeriodicidade); },
                    [this](const QString &t) { EscolherSerasa(rdgPeriodicidade, t); });
    InicializarCustomizacao();
}

void TMontarEnvioDadosSerasa::RestaurarMemorias()
{
    TJanela::RestaurarMemorias();
    MemoriaLocal.setFormName(QStringLiteral("MontarEnvioDadosSerasa"));
    MemoriaLocal.restore();
}

void TMontarEnvioDadosSerasa::GravarMemorias()
{
    TJanela::GravarMemorias();
    MemoriaLocal.setFormName(QStringLiteral("MontarEnvioDadosSerasa"));
    MemoriaLocal.save();
}

void TMontarEnvioDadosSerasa::ckbReenvioClick()
{
    grbPeriodo->setVisible(!ckbReenvio->isChecked());
    grbReenvio->setVisible(ckbReenvio->isChecked());
}

TOpcoesDaRemessaSerasa TMontarEnvioDadosSerasa::Opcoes() const
{
    TOpcoesDaRemessaSerasa o;
    o.Filial = edtFilial->text().trimmed();
    o.Situacao = EscolhidoSerasa(rdgSituacao);
    o.Periodicidade = EscolhidoSerasa(rdgPeriodicidade);
    o.Inicial = DataDigitadaSerasa(cbxDataInicial);
    o.Final = DataDigitadaSerasa(cbxDataFinal);
    o.Sequencial = edtSequencial->text().trimmed().toLongLong();
    o.Arquivo = edtArquivo->text().trimmed();
    o.Reenvio = ckbReenvio->isChecked();
    o.DataReenvio = DataDigitadaSerasa(cbxDataReenvio);
    if (!memFiltro->toPlainText().trimmed().isEmpty()) {
        db::Dataset campos;
        CamposDoFiltroSerasa(campos);
        o.Condicao = MontarFiltroSQL(memFiltro->toPlainText(), campos);
    }
    return o;
}

bool TMontarEnvioDadosSerasa::btnAplicarClick()
{
    const TOpcoesDaRemessaSerasa o = Opcoes();
    ValidarRemessaSerasa(o);
    const TRemessaSerasa r = GerarRemessaSerasa(ModuloDados->Empresa, o, ModuloDados->ObterDataServidor());
    for (const QString &aviso : r.Avisos)
        MensagemInformacao(aviso);
    if (!r.Gerado) {
        MensagemAdvertencia(QStringLiteral("Nenhum documento foi encontrado"));
        return false;
    }
    UltimoArquivo = o.Arquivo;
    edtSequencial->setText(QString::number(ProximoSequencialSerasa(ModuloDados->Empresa)));
    MensagemInformacao(QString::fromUtf8("Arquivo '%1' foi gerado com sucesso").arg(o.Arquivo));
    return true;
}

void TMontarEnvioDadosSerasa::btnFiltrarClick()
{
    db::Dataset campos;
    CamposDoFiltroSerasa(campos);
    QString filtro = memFiltro->toPlainText();
    TFiltroEdicao dialogo(this, nullptr, filtro, campos);
    if (ui::runModal(&dialogo) == QDialog::Accepted)
        memFiltro->setPlainText(filtro);
}

void TMontarEnvioDadosSerasa::btnVisualizarClick()
{
    if (UltimoArquivo.isEmpty())
        throw EErro(QStringLiteral("Ainda não foi gerado nenhum arquivo"));
    Visualizador()(UltimoArquivo);
}

void AbrirMontarEnvioDadosSerasa(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TMontarEnvioDadosSerasa(ui::mainWindow(), std::move(solicitante)));
}
