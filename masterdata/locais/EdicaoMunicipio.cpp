#include "masterdata/locais/EdicaoMunicipio.h"

#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/forms/controles/DBChave.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/controles/DBEdicaoPesquisa.h"
#include "mainwindow/servicos/DBCaixaMarcacao.h"
#include "mainwindow/servicos/MDConsultas.h"
#include "masterdata/Maiusculas_p.h"
#include "platform/ui/MdiHost.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMainWindow>

namespace {
const QString kExterior = QStringLiteral("EX");
}

TEdicaoMunicipio::TEdicaoMunicipio(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TEdicaoBase(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("EdicaoMunicipio"));
    setWindowTitle(QStringLiteral("Município: Edição"));

    auto *campos = new QFormLayout;
    edtCodigo = new TDBChave(this);
    edtCodigo->setObjectName(QStringLiteral("edtCodigo"));
    edtCodigo->DefinirDataSource(&dtsTabelaEdicao);
    edtCodigo->SearchField = QStringLiteral("CódigoIBGE");
    edtCodigo->ModoNumeracao = TModoNumeracao::mnAutoOpc;
    edtCodigo->setMaximumWidth(90);
    campos->addRow(QStringLiteral("Código do IBGE"), edtCodigo);

    edtCidade = new TDBEdicao(this);
    edtCidade->setObjectName(QStringLiteral("edtCidade"));
    edtCidade->DefinirDataSource(&dtsTabelaEdicao);
    edtCidade->DefinirDataField(QStringLiteral("Cidade"));
    campos->addRow(QStringLiteral("Município"), edtCidade);

    qryEstados.setLockType(db::LockType::ReadOnly);
    if (ModuloDados)
        qryEstados.setConnection(&ModuloDados->Geral);
    qryEstados.setSql(QStringLiteral("select Estado, Nome from Estados order by Estado"));
    AdicionarComponente(qryEstados);
    cbxUF = new TDBEdicaoPesquisa(this);
    cbxUF->setObjectName(QStringLiteral("cbxUF"));
    cbxUF->DefinirDataSource(&dtsTabelaEdicao);
    cbxUF->DefinirDataField(QStringLiteral("UF"));
    cbxUF->LookupField = QStringLiteral("Estado");
    cbxUF->Selected = {QStringLiteral("Estado\t4\tUF"), QStringLiteral("Nome\t30\tNome")};
    cbxUF->CanBeBlank = true;
    cbxUF->setMaximumWidth(90);
    // Two letters, shown upper-case as the field's mask keeps them.
    cbxUF->lineEdit()->setMaxLength(2);
    cbxUF->lineEdit()->setValidator(new masterdata::TValidadorMaiusculas(cbxUF->lineEdit()));
    cbxUF->OnExit.set([this](QObject *) { cbxUFExit(); });
    campos->addRow(QStringLiteral("UF"), cbxUF);

    cbxPais = new TDBEdicaoPesquisa(this);
    cbxPais->setObjectName(QStringLiteral("cbxPais"));
    cbxPais->DefinirDataSource(&dtsTabelaEdicao);
    cbxPais->DefinirDataField(QStringLiteral("País"));
    cbxPais->LookupField = QStringLiteral("Nome");
    cbxPais->Selected = {QStringLiteral("Nome\t40\tPaís")};
    cbxPais->CanBeBlank = true;
    cbxPais->DefinirLookupTable(MDConsultas ? &MDConsultas->qryPais : nullptr);
    cbxPais->setEnabled(false);
    campos->addRow(QStringLiteral("País"), cbxPais);

    edtPrefeitura = new TDBEdicao(this);
    edtPrefeitura->setObjectName(QStringLiteral("edtPrefeitura"));
    edtPrefeitura->DefinirDataSource(&dtsTabelaEdicao);
    edtPrefeitura->DefinirDataField(QStringLiteral("Prefeitura"));
    edtPrefeitura->setMaximumWidth(90);
    cbxPrefeitura = new TDBEdicaoPesquisa(this);
    cbxPrefeitura->setObjectName(QStringLiteral("cbxPrefeitura"));
    cbxPrefeitura->DefinirDataSource(&dtsTabelaEdicao);
    cbxPrefeitura->DefinirDataField(QStringLiteral("Prefeitura"));
    cbxPrefeitura->LookupField = QStringLiteral("Numcad");
    cbxPrefeitura->Selected = {QStringLiteral("Nomecad\t40\tNome"), QStringLiteral("Numcad\t8\tNúmero")};
    cbxPrefeitura->CanBeBlank = true;
    cbxPrefeitura->DefinirLookupTable(MDConsultas ? &MDConsultas->qryCadastro : nullptr);
    edtPrefeitura->DefinirLinkCombo(cbxPrefeitura);
    for (TControleComPesquisa *c : {static_cast<TControleComPesquisa *>(edtPrefeitura), static_cast<TControleComPesquisa *>(cbxPrefeitura)}) {
        c->MenuLookup = QStringLiteral("CadastroGeralConsulta");
        c->MenuInsert = QStringLiteral("CadastroGeralEdicao");
    }
    auto *prefeitura = new QHBoxLayout;
    prefeitura->addWidget(edtPrefeitura);
    prefeitura->addWidget(cbxPrefeitura, 1);
    campos->addRow(QStringLiteral("Prefeitura"), prefeitura);

    chkTemCTribMun = new TDBCaixaMarcacao(QStringLiteral("Tem código tributário do municípo"), this);
    chkTemCTribMun->setObjectName(QStringLiteral("chkTemCTribMun"));
    chkTemCTribMun->Ligar(&dtsTabelaEdicao, QStringLiteral("TemCTribMun"));
    campos->addRow(QString(), chkTemCTribMun);
    AreaCliente()->addLayout(campos);
    AreaCliente()->addStretch();
    resize(480, 220);

    TabelaEdicao.setSql(QStringList{QStringLiteral("select * from Municípios"), QStringLiteral("where CódigoIBGE=:CHAVE")});
    TabelaEdicao.afterOpen.set([this](db::Dataset &d) { TabelaEdicaoAfterOpen(d); });
    if (ModuloDados)
        qryEstados.open();
    cbxUF->DefinirLookupTable(&qryEstados);
    CarregarControlesDados(this);
    TabelaEdicao.open();
    Inicializar();
}

void TEdicaoMunicipio::TabelaEdicaoAfterOpen(db::Dataset &dataset)
{
    DoAfterOpen(dataset);
    if (db::Field *uf = dataset.findField(QStringLiteral("UF")); uf && uf->isStringType())
        uf->setEditMask(QStringLiteral(">LL"));
}

// The selectors keep the states set here until the state is left again: loading another
// city does not change them.
void TEdicaoMunicipio::cbxUFExit()
{
    db::Field *uf = TabelaEdicao.isActive() ? TabelaEdicao.findField(QStringLiteral("UF")) : nullptr;
    const bool exterior = uf && uf->asString().trimmed().toUpper() == kExterior;
    cbxPais->setEnabled(exterior);
    edtPrefeitura->setEnabled(!exterior);
    cbxPrefeitura->setEnabled(!exterior);
    if (!exterior)
        return;
    auto limpar = [this](db::Field *f) {
        if (TabelaEdicao.state() == db::DatasetState::Browse)
            TabelaEdicao.edit();
        f->clear();
    };
    if (db::Field *p = TabelaEdicao.findField(QStringLiteral("Prefeitura")); p && !p->isNull())
        limpar(p);
    if (db::Field *p = TabelaEdicao.findField(QStringLiteral("País")); p && p->asString().trimmed().toUpper() == QLatin1String("BRASIL"))
        limpar(p);
}

void AbrirEdicaoMunicipio(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TEdicaoMunicipio(ui::mainWindow(), std::move(solicitante)));
}
