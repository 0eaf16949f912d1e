#include "masterdata/locais/EdicaoLocal.h"

#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/core/Personalizacao.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/controles/DBEdicaoPesquisa.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "mainwindow/servicos/CamposDeOpcoes.h"
#include "mainwindow/servicos/DBCaixaMarcacao.h"
#include "mainwindow/servicos/MDConsultas.h"
#include "Repositorio/forms/controles/ChaveDeTexto.h"
#include "masterdata/ParametrosDaEmpresa_p.h"
#include "platform/ui/MdiHost.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QVBoxLayout>

namespace {

// A code box beside the lookup that shows the code's description; both name the menu items
// that search and create their kind of record.
struct TCodigoComPesquisa {
    TDBEdicao *codigo;
    TDBEdicaoPesquisa *pesquisa;
};

TCodigoComPesquisa CriarCodigoComPesquisa(TEdicaoBase *janela, const QString &nome, const QString &campo,
                                          db::Dataset *consulta, const QString &chave, const QString &exibido,
                                          const QString &menuConsulta, const QString &menuEdicao)
{
    auto *codigo = new TDBEdicao(janela);
    codigo->setObjectName(QStringLiteral("edt") + nome);
    codigo->DefinirDataSource(&janela->dtsTabelaEdicao);
    codigo->DefinirDataField(campo);
    codigo->setMaximumWidth(90);
    auto *pesquisa = new TDBEdicaoPesquisa(janela);
    pesquisa->setObjectName(QStringLiteral("cbx") + nome);
    pesquisa->DefinirDataSource(&janela->dtsTabelaEdicao);
    pesquisa->DefinirDataField(campo);
    pesquisa->LookupField = chave;
    pesquisa->Selected = {exibido + QStringLiteral("\t40\tDescrição"), chave + QStringLiteral("\t10\tCódigo")};
    pesquisa->CanBeBlank = true;
    pesquisa->DefinirLookupTable(consulta);
    codigo->DefinirLinkCombo(pesquisa);
    for (TControleComPesquisa *c : {static_cast<TControleComPesquisa *>(codigo), static_cast<TControleComPesquisa *>(pesquisa)}) {
        c->MenuLookup = menuConsulta;
        c->MenuInsert = menuEdicao;
    }
    return {codigo, pesquisa};
}

QWidget *LinhaDeControles(QWidget *pai, const QString &rotulo, std::initializer_list<QWidget *> controles)
{
    auto *linha = new QWidget(pai);
    auto *l = new QHBoxLayout(linha);
    l->setContentsMargins(0, 0, 0, 0);
    if (!rotulo.isEmpty()) {
        auto *r = new QLabel(rotulo, linha);
        r->setMinimumWidth(200);
        l->addWidget(r);
    }
    bool primeiro = true;
    bool estreito = false;
    for (QWidget *c : controles) {
        l->addWidget(c, primeiro && controles.size() > 1 ? 0 : 1);
        primeiro = false;
        estreito = c->maximumWidth() < QWIDGETSIZE_MAX;
    }
    // A narrow box stays beside its label instead of drifting to the right edge.
    if (estreito)
        l->addStretch(1);
    return linha;
}

db::Dataset *ConsultaCompartilhada(db::Dataset TMDConsultas::*consulta)
{
    return MDConsultas ? &(MDConsultas->*consulta) : nullptr;
}

}

TEdicaoLocal::TEdicaoLocal(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TEdicaoBase(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("EdicaoLocal"));
    setWindowTitle(QStringLiteral("Local: Edição"));

    auto edicao = [this](const QString &nome, const QString &campo) {        return new TDBEdicao(this, nome, &dtsTabelaEdicao, campo);
    };
    auto caixa = [this](const QString &nome, const QString &texto, const QString &campo) {
        auto *c = new TDBCaixaMarcacao(texto, this);
        c->setObjectName(nome);
        c->Ligar(&dtsTabelaEdicao, campo);
        return c;
    };
    const QString centroConsulta = QStringLiteral("TabelaCentroDeCustoConsulta");
    const QString centroEdicao = QStringLiteral("TabelaCentroDeCustoEdicao");
    const QString filialConsulta = QStringLiteral("TabelaFilialConsulta");
    const QString filialEdicao = QStringLiteral("TabelaFilialEdicao");
    const QString cadastroConsulta = QStringLiteral("CadastroGeralConsulta");
    const QString cadastroEdicao = QStringLiteral("CadastroGeralEdicao");
    db::Dataset *centros = ConsultaCompartilhada(&TMDConsultas::qryCentroCusto);
    db::Dataset *filiais = ConsultaCompartilhada(&TMDConsultas::qryFilial);
    db::Dataset *cadastros = ConsultaCompartilhada(&TMDConsultas::qryCadastro);

    auto *campos = new QVBoxLayout;
    edtCodigo = new TChaveDeTexto(this, QStringLiteral("LOCAL"), QStringLiteral("LOCAL"), 3);
    edtCodigo->setObjectName(QStringLiteral("edtCodigo"));
    edtCodigo->setMaximumWidth(60);
    campos->addWidget(LinhaDeControles(this, QStringLiteral("Código"), {edtCodigo}));
    edtDescricao = edicao(QStringLiteral("edtDescricao"), QStringLiteral("DESCLOC"));
    campos->addWidget(LinhaDeControles(this, QStringLiteral("Descrição"), {edtDescricao}));
    {
        auto [c, p] = CriarCodigoComPesquisa(this, QStringLiteral("CentroDeCusto"), QStringLiteral("CONTACC"), centros,
                                             QStringLiteral("CONTACC"), QStringLiteral("A09_DESCST"), centroConsulta, centroEdicao);
        edtCentroDeCusto = c;
        cbxCentroDeCusto = p;
        campos->addWidget(LinhaDeControles(this, QStringLiteral("Centro de Custo"), {c, p}));
    }
    edtTipo = edicao(QStringLiteral("edtTipo"), QStringLiteral("Tipo"));
    edtTipo->setMaximumWidth(90);
    campos->addWidget(LinhaDeControles(this, QStringLiteral("Tipo"), {edtTipo}));
    {
        auto [c, p] = CriarCodigoComPesquisa(this, QStringLiteral("CentroCustoTrf"), QStringLiteral("CentroCustoTrf"), centros,
                                             QStringLiteral("CONTACC"), QStringLiteral("A09_DESCST"), centroConsulta, centroEdicao);
        edtCentroCustoTrf = c;
        cbxCentroCustoTrf = p;
        campos->addWidget(LinhaDeControles(this, QStringLiteral("Centro de Custo da Transferência"), {c, p}));
    }

    cbxExterno = new QCheckBox(QStringLiteral("E&xterno"), this);
    cbxExterno->setObjectName(QStringLiteral("cbxExterno"));
    cbxTerceiros = caixa(QStringLiteral("cbxTerceiros"), QStringLiteral("&Terceiros"), QStringLiteral("Terceiro"));
    campos->addWidget(LinhaDeControles(this, QString(), {cbxExterno, cbxTerceiros}));
    // After the box's own click, which has already written Terceiro.
    connect(cbxExterno, &QCheckBox::clicked, this, Protegido(this, QStringLiteral("TEdicaoLocal::cbxExternoClick"), [this] {
                cbxExternoClick();
            }));
    connect(cbxTerceiros, &QCheckBox::clicked, this,
            Protegido(this, QStringLiteral("TEdicaoLocal::cbxTerceirosClick"), [this] { cbxTerceirosClick(); }));

    auto painel = [this](const QString &nome) {
        auto *p = new QWidget(this);
        p->setObjectName(nome);
        auto *l = new QVBoxLayout(p);
        l->setContentsMargins(0, 0, 0, 0);
        return p;
    };
    pnlInterno = painel(QStringLiteral("pnlInterno"));
    {
        auto [c, p] = CriarCodigoComPesquisa(this, QStringLiteral("Filial"), QStringLiteral("FILIAL"), filiais,
                                             QStringLiteral("filial"), QStringLiteral("descfil"), filialConsulta, filialEdicao);
        edtFilial = c;
        cbxFilial = p;
        pnlInterno->layout()->addWidget(LinhaDeControles(pnlInterno, QStringLiteral("Filial"), {c, p}));
    }
    pnlTerceiros = painel(QStringLiteral("pnlTerceiros"));
    {
        auto [c, p] = CriarCodigoComPesquisa(this, QStringLiteral("FilialTerceiros"), QStringLiteral("FILIAL"), filiais,
                                             QStringLiteral("filial"), QStringLiteral("descfil"), filialConsulta, filialEdicao);
        edtFilialTerceiros = c;
        cbxFilialTerceiros = p;
        pnlTerceiros->layout()->addWidget(LinhaDeControles(pnlTerceiros, QStringLiteral("Filial"), {c, p}));
        auto [rc, rp] = CriarCodigoComPesquisa(this, QStringLiteral("ResponsavelTerceiros"), QStringLiteral("ResponsavelTerceiros"),
                                               cadastros, QStringLiteral("Numcad"), QStringLiteral("Nomecad"), cadastroConsulta,
                                               cadastroEdicao);
        edtResponsavelTerceiros = rc;
        cbxResponsavelTerceiros = rp;
        pnlTerceiros->layout()->addWidget(LinhaDeControles(pnlTerceiros, QStringLiteral("Empresa responsável"), {rc, rp}));
    }
    pnlExterno = painel(QStringLiteral("pnlExterno"));
    {
        auto [c, p] = CriarCodigoComPesquisa(this, QStringLiteral("FilialResponsavel"), QStringLiteral("FilialResponsavel"), filiais,
                                             QStringLiteral("filial"), QStringLiteral("descfil"), filialConsulta, filialEdicao);
        edtFilialResponsavel = c;
        cbxFilialResponsavel = p;
        pnlExterno->layout()->addWidget(LinhaDeControles(pnlExterno, QStringLiteral("Filial responsável"), {c, p}));
        auto [nc, np] = CriarCodigoComPesquisa(this, QStringLiteral("NUMCAD"), QStringLiteral("NUMCAD"), cadastros,
                                               QStringLiteral("Numcad"), QStringLiteral("Nomecad"), cadastroConsulta, cadastroEdicao);
        edtNUMCAD = nc;
        cbxNUMCAD = np;
        pnlExterno->layout()->addWidget(LinhaDeControles(pnlExterno, QStringLiteral("Empresa responsável"), {nc, np}));
    }
    campos->addWidget(pnlInterno);
    campos->addWidget(pnlTerceiros);
    campos->addWidget(pnlExterno);

    chkAbastecimento = caixa(QStringLiteral("chkAbastecimento"), QStringLiteral("&Abastecimento"), QStringLiteral("Abastecimento"));
    chkOficina = caixa(QStringLiteral("chkOficina"), QStringLiteral("&Oficina"), QStringLiteral("eOficina"));
    campos->addWidget(LinhaDeControles(this, QString(), {chkAbastecimento, chkOficina}));
    chkPISCOFINSCumulativo = caixa(QStringLiteral("chkPISCOFINSCumulativo"), QStringLiteral("PIS/COFINS Cumulativo"),
                                   QStringLiteral("PISCOFINSCumulativo"));
    chkCreditoPIS = caixa(QStringLiteral("chkCreditoPIS"), QStringLiteral("Tem crédito de PIS/COFINS"), QStringLiteral("Crédito PIS"));
    campos->addWidget(LinhaDeControles(this, QString(), {chkPISCOFINSCumulativo, chkCreditoPIS}));

    pnlISS = painel(QStringLiteral("pnlISS"));
    {
        auto [c, p] = CriarCodigoComPesquisa(this, QStringLiteral("ForISS"), QStringLiteral("ForISS"), cadastros,
                                             QStringLiteral("Numcad"), QStringLiteral("Nomecad"), cadastroConsulta, cadastroEdicao);
        edtForISS = c;
        cbxForISS = p;
        pnlISS->layout()->addWidget(LinhaDeControles(pnlISS, QStringLiteral("Destino ISS:"), {c, p}));
        cbxDiaVencISS = new TDBListaDeValores(this);
        cbxDiaVencISS->setObjectName(QStringLiteral("cbxDiaVencISS"));
        QStringList dias;
        for (int d = 1; d <= 31; ++d)
            dias << QString::number(d);
        cbxDiaVencISS->Ligar(&dtsTabelaEdicao, QStringLiteral("DiaVencISS"), dias.join(u';'));
        cbxDiaVencISS->setMaximumWidth(70);
        pnlISS->layout()->addWidget(LinhaDeControles(pnlISS, QStringLiteral("Dia Vcto ISS"), {cbxDiaVencISS}));
    }
    campos->addWidget(pnlISS);
    pnlSCP = painel(QStringLiteral("pnlSCP"));
    {
        qrySCP.setLockType(db::LockType::ReadOnly);
        if (ModuloDados)
            qrySCP.setConnection(&ModuloDados->Empresa);
        qrySCP.setSql(QStringLiteral("select Nome, SCP from SCP order by Nome"));
        AdicionarComponente(qrySCP);
        if (ModuloDados && masterdata::ParametroDaEmpresaLigado(QStringLiteral("UsarSCPNaCtb")))
            qrySCP.open();
        auto [c, p] = CriarCodigoComPesquisa(this, QStringLiteral("SCP"), QStringLiteral("SCP"), &qrySCP, QStringLiteral("SCP"),
                                             QStringLiteral("Nome"), QStringLiteral("imcSCPConsulta"), QStringLiteral("imcSCPEdicao"));
        edtSCP = c;
        cbxSCP = p;
        pnlSCP->layout()->addWidget(LinhaDeControles(pnlSCP, QStringLiteral("SCP"), {c, p}));
    }
    campos->addWidget(pnlSCP);
    // Kept for the fuel agency's codes, which this window never shows.
    edtInstalacao1ANP = edicao(QStringLiteral("edtInstalacao1ANP"), QStringLiteral("Instalação1ANP"));
    edtInstalacao2ANP = edicao(QStringLiteral("edtInstalacao2ANP"), QStringLiteral("Instalação2ANP"));
    edtInstalacao1ANP->hide();
    edtInstalacao2ANP->hide();
    AreaCliente()->addLayout(campos);
    AreaCliente()->addStretch();
    resize(560, 460);

    TabelaEdicao.setSql(QStringList{QStringLiteral("select * from LOCAL"), QStringLiteral("where LOCAL=:CHAVE")});
    TabelaEdicao.afterScroll.set([this](db::Dataset &d) { TabelaEdicaoAfterScroll(d); });
    CarregarControlesDados(this);
    TabelaEdicao.open();
    Inicializar();

    pnlExterno->hide();
    pnlInterno->show();
    pnlTerceiros->hide();
    chkPISCOFINSCumulativo->setVisible(PersonalizacaoCliente17());
    chkCreditoPIS->setVisible(masterdata::ParametroDaEmpresaLigado(QStringLiteral("CalcularPIS")));
    pnlSCP->setVisible(masterdata::ParametroDaEmpresaLigado(QStringLiteral("UsarSCPNaCtb")));
    pnlISS->show();
    chkAbastecimento->show();
    chkOficina->show();
    TabelaEdicaoAfterScroll(TabelaEdicao);
}

bool TEdicaoLocal::Editando() const
{
    return TabelaEdicao.state() == db::DatasetState::Edit;
}

void TEdicaoLocal::MostrarPainel(TPainel painel)
{
    pnlInterno->setVisible(painel == TPainel::Interno);
    pnlTerceiros->setVisible(painel == TPainel::Terceiros);
    pnlExterno->setVisible(painel == TPainel::Externo);
}

void TEdicaoLocal::Limpar(const QString &campo)
{
    db::Field *f = TabelaEdicao.findField(campo);
    if (!f || f->isNull() || f->asString().trimmed().isEmpty())
        return;
    if (TabelaEdicao.state() == db::DatasetState::Browse)
        TabelaEdicao.edit();
    f->clear();
}

void TEdicaoLocal::Trocar(const QString &campo, const QString &de, const QString &para)
{
    db::Field *f = TabelaEdicao.findField(campo);
    if (!f || f->asString().trimmed().compare(de, Qt::CaseInsensitive) != 0)
        return;
    if (TabelaEdicao.state() == db::DatasetState::Browse)
        TabelaEdicao.edit();
    f->setValue(para);
}

// Showing a row only shows its kind: the boxes are set without their click handlers, so a
// row written by other means (NUMCAD and Terceiro 'S' both) is shown as external and left
// as it is.
void TEdicaoLocal::TabelaEdicaoAfterScroll(db::Dataset &dataset)
{
    if (!dataset.isActive() || !pnlInterno)
        return;
    const db::Field *numcad = dataset.findField(QStringLiteral("NUMCAD"));
    const bool externo = numcad && !numcad->isNull() && numcad->asInteger() != 0;
    const db::Field *terceiro = dataset.findField(QStringLiteral("Terceiro"));
    const bool deTerceiros = terceiro && terceiro->asString().trimmed().compare(QLatin1String("S"), Qt::CaseInsensitive) == 0;
    {
        const QSignalBlocker b(cbxExterno);
        cbxExterno->setChecked(externo);
    }
    if (externo) {
        const QSignalBlocker b(cbxTerceiros);
        cbxTerceiros->setChecked(false);
        MostrarPainel(TPainel::Externo);
    } else {
        MostrarPainel(deTerceiros ? TPainel::Terceiros : TPainel::Interno);
    }
    cbxTerceiros->setEnabled(!externo);
    cbxExterno->setEnabled(externo || !deTerceiros);

    // The internal panel's lookup: the name of the branch in the box, or nothing.
    const db::Field *filial = dataset.findField(QStringLiteral("FILIAL"));
    const QString codigo = filial ? filial->asString().trimmed() : QString();
    QString nome;
    if (db::Dataset *filiais = cbxFilial->LookupTable(); !codigo.isEmpty() && filiais && filiais->isActive()) {
        const db::Bookmark marca = filiais->isEmpty() ? 0 : filiais->bookmark();
        if (filiais->locate(QStringLiteral("filial"), codigo, int(db::LocateOption::CaseInsensitive)))
            nome = filiais->field(0).asString();
        if (marca && filiais->bookmarkValid(marca))
            filiais->gotoBookmark(marca);
    }
    if (cbxFilial->currentText() != nome)
        cbxFilial->setEditText(nome);
}

void TEdicaoLocal::cbxExternoClick()
{
    if (cbxExterno->isChecked()) {
        {
            const QSignalBlocker b(cbxTerceiros);
            cbxTerceiros->setChecked(false);
        }
        cbxTerceiros->setEnabled(false);
        MostrarPainel(TPainel::Externo);
        Limpar(QStringLiteral("FILIAL"));
        Trocar(QStringLiteral("Terceiro"), QStringLiteral("S"), QStringLiteral("N"));
        Limpar(QStringLiteral("ResponsavelTerceiros"));
    } else {
        cbxTerceiros->setEnabled(true);
        MostrarPainel(TPainel::Interno);
        Limpar(QStringLiteral("NUMCAD"));
        Limpar(QStringLiteral("FilialResponsavel"));
    }
}

void TEdicaoLocal::cbxTerceirosClick()
{
    if (cbxTerceiros->isChecked()) {
        {
            const QSignalBlocker b(cbxExterno);
            cbxExterno->setChecked(false);
        }
        cbxExterno->setEnabled(false);
        MostrarPainel(TPainel::Terceiros);
        if (Editando()) {
            Limpar(QStringLiteral("FilialResponsavel"));
            Limpar(QStringLiteral("NUMCAD"));
        }
    } else {
        cbxExterno->setEnabled(true);
        MostrarPainel(TPainel::Interno);
        if (Editando()) {
            Limpar(QStringLiteral("FILIAL"));
            Trocar(QStringLiteral("Terceiro"), QStringLiteral("S"), QStringLiteral("N"));
            Limpar(QStringLiteral("ResponsavelTerceiros"));
        }
    }
}

void AbrirEdicaoLocal(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TEdicaoLocal(ui::mainWindow(), std::move(solicitante)));
}
