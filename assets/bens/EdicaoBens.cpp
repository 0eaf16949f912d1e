/*
 * Edits one fixed asset, kept in several tables, as a single form for maintenance or acquisition.
 * The constructor builds the pages and binds most boxes to TabelaEdicao; opening balances, the
 * acquisition's history and counter-account, and the posting accounts stay outside the record and
 * are filled by CarregarComplementos when it opens or scrolls. On saving, AntesDeGravarRegistro
 * copies those loose boxes and checks the record, and after the post AposGravarRegistro writes the
 * copies to their own tables. Rates, allocations and CIAP documents are detail datasets saved with
 * the asset. AtualizarControles derives what can be typed from the current values.
 */
#include "assets/bens/EdicaoBens.h"
#include "Cb/Contabilizacao.h"

#include "assets/EdicaoBensTaxas.h"
#include "assets/OcorrenciasDoAtivo.h"
#include "assets/contabilizacao/PesquisaDeContas.h"
#include "assets/ocorrencias/EdicaoOcorrenciaAtivo.h"
#include "assets/vigencias/EdicaoBensContacc.h"
#include "assets/vigencias/Vigencias.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/core/Numeros.h"
#include "Repositorio/core/Personalizacao.h"
#include "Repositorio/forms/controles/DBCheckBox.h"
#include "Repositorio/forms/controles/wwDBComboBox.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "Repositorio/forms/controles/DBChave.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/controles/DBEdicaoPesquisa.h"
#include "Repositorio/forms/controles/Edicao.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "platform/db/Field.h"
#include "platform/ui/MdiHost.h"
#include "platform/ui/Modal.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <tuple>

namespace {

// Indexed by GRUPO of BSEBEM, 0 to 3: the order of these names decides which stored balance
// appears under which title.
const char *const kGrupos[] = {"Custo", "Reavaliação", "Diferença de IPC do custo", "Diferença de IPC da reavaliação"};

// Runs a query on a dataset of its own and returns the first column of the first row. With no row
// the result is an invalid QVariant, whose toInt() is 0 and whose toString() is empty, and callers
// rely on that. Values are bound by position, so the names in the SQL don't matter, and a
// parameter beyond the list gets an invalid QVariant.
QVariant Valor(db::Connection &c, const QString &sql, const QVariantList &valores = {})
{
    db::Dataset d(QStringLiteral("qryBensAux"));
    d.setConnection(&c);
    d.setSql(sql);
    for (int i = 0; i < d.params().count(); ++i)
        d.params()[i].setValue(valores.value(i));
    d.open();
    return d.isEmpty() ? QVariant() : d.field(0).value();
}

// The writing counterpart of Valor, fixed to the company's database. Binding is by position here
// too: the list must follow the order of the parameters in the statement, whatever they are
// called.
void Executar(const QString &sql, const QVariantList &valores)
{
    db::Dataset d(QStringLiteral("qryBensGravar"));
    d.setConnection(&ModuloDados->Empresa);
    d.setSql(sql);
    for (int i = 0; i < d.params().count(); ++i)
        d.params()[i].setValue(valores.value(i));
    d.execSQL();
}

// Trimmed, so a field holding only blanks counts as empty in the checks and comparisons below.
QString Texto(const db::Field &f) { return f.asString().trimmed(); }

void AbrirLista(db::Dataset &lista, db::Connection &conexao, const QString &sql)
{
    lista.close();
    lista.setConnection(&conexao);
    // These rows only feed lookups and are not saved with the asset.
    lista.setLockType(db::LockType::ReadOnly);
    lista.setSql(sql);
    lista.open();
}

// A lookup over `lista` on `edicao`'s field, linked both ways. It helps, it does not refuse: a
// code stored before its row left the list (a place closed, a person made inactive) stays in
// the box as it is, and the combo shows nothing for it.
TDBEdicaoPesquisa *PesquisaAoLado(TDBEdicao *edicao, db::Dataset &lista, const char *chave, const QStringList &colunas, QWidget *pai)
{
    auto *c = new TDBEdicaoPesquisa(pai);
    // The first three letters of the box's name are its prefix: "edtLOCAL" gives "cbxLOCAL".
    c->setObjectName(QStringLiteral("cbx") + edicao->objectName().mid(3));
    c->LookupField = QString::fromUtf8(chave);
    c->Selected = colunas;
    c->CanBeBlank = true;
    c->ShowMatchText = false;
    c->DefinirDataSource(edicao->DataSource());
    c->DefinirDataField(edicao->DataField());
    c->DefinirLookupTable(&lista);
    edicao->DefinirLinkCombo(c);
    edicao->DefinirTag(-1);
    return c;
}

}

namespace assets {

// The order of these sixteen TABCTA columns is shared. porGrupo in the constructor picks them by
// index, AntesDeGravarRegistro collects the typed accounts in this order, and AposGravarRegistro
// builds its insert from it. Index 4 is CTAREAV, the first of the revaluation's row, so a name
// inserted before it would shift the boxes of the later groups.
const QStringList &ColunasDeContasDoBem()
{
    static const QStringList c{QStringLiteral("CTADEPACMC"), QStringLiteral("CTADSPDEPC"), QStringLiteral("CTACORMONC"), QStringLiteral("CTACSTDEPC"),
                               QStringLiteral("CTAREAV"),    QStringLiteral("CTADEPACMR"), QStringLiteral("CTADSPDEPR"), QStringLiteral("CTACORMONR"),
                               QStringLiteral("CTADIFIPCC"), QStringLiteral("CTADEPACIC"), QStringLiteral("CTADSPDDIC"), QStringLiteral("CTACORMOIC"),
                               QStringLiteral("CTADIFIPCR"), QStringLiteral("CTADEPACIR"), QStringLiteral("CTADSPDDIR"), QStringLiteral("CTACORMOIR")};
    return c;
}

void RegistrarEdicaoDosBens()
{
    RegistrarEdicaoBens([](bool manutencao, std::unique_ptr<TSolicitante> solicitante) {
        // Lasts to the end of this function, and so covers the constructor, which opens its lookup
        // lists before the window is shown.
        TAmpulheta ampulheta;
        MostrarForm(new TEdicaoBens(ui::mainWindow(), manutencao, std::move(solicitante)));
    });
}

}

// Builds the widgets first, then the detail datasets, then the record's handlers, and calls
// Inicializar near the end. The order matters: CarregarComplementos and AtualizarControles use the
// boxes and groups without testing them, so they must not run before these exist. Acquisition is
// the same window with some controls hidden, not a second layout.
TEdicaoBens::TEdicaoBens(QWidget *dono, bool manutencao, std::unique_ptr<TSolicitante> solicitante)
    : TEdicaoBase(dono, false, std::move(solicitante)), modoAquisicao_(!manutencao)
{
    setObjectName(QStringLiteral("EdicaoBens"));
    setWindowTitle(modoAquisicao_ ? QStringLiteral("Bens: Aquisição") : QStringLiteral("Bens: Edição"));
    TabelaEdicao.setConnection(&ModuloDados->Empresa);
    stpBuscaNumeracao.setConnection(&ModuloDados->Empresa);

    pgcBens = new QTabWidget(this);
    pgcBens->setObjectName(QStringLiteral("pgcBens"));
    AreaCliente()->addWidget(pgcBens, 1);
    auto pagina = [this](const QString &titulo, const char *nome) {
        auto *p = new QWidget(pgcBens);
        p->setObjectName(QString::fromLatin1(nome));
        pgcBens->addTab(p, titulo);
        return p;
    };
    // Makes a box bound to a column and files it in Campos under the column's name in upper case,
    // the form any search in that map must use. Spaces are removed from the object name only; the
    // field keeps its name.
    auto caixa = [this](QWidget *pai, const char *coluna) {
        auto *e = new TDBEdicao(pai);
        const QString nome = QString::fromUtf8(coluna);
        e->setObjectName(QStringLiteral("edt") + QString(nome).remove(u' '));
        e->DefinirDataSource(&dtsTabelaEdicao);
        e->DefinirDataField(nome);
        Campos.insert(nome.toUpper(), e);
        return e;
    };
    auto campo = [caixa](QWidget *pai, QFormLayout *f, const char *coluna, const char *rotulo) {
        TDBEdicao *e = caixa(pai, coluna);
        f->addRow(QString::fromUtf8(rotulo), e);
        return e;
    };
    // the box the code is typed in, its lookup beside it
    auto comPesquisa = [this, caixa](QWidget *pai, QFormLayout *f, const char *coluna, const char *rotulo, db::Dataset &lista,
                                     const char *chave, const QStringList &colunas) {
        TDBEdicao *e = caixa(pai, coluna);
        e->setMaximumWidth(90);
        TDBEdicaoPesquisa *c = PesquisaAoLado(e, lista, chave, colunas, pai);
        // The same upper-case key as in Campos, so a box and its lookup are found together. The
        // destructor frees the lookups through this map.
        Pesquisas.insert(QString::fromUtf8(coluna).toUpper(), c);
        auto *linha = new QHBoxLayout;
        linha->addWidget(e);
        linha->addWidget(c, 1);
        f->addRow(QString::fromUtf8(rotulo), linha);
        return e;
    };
    // Each item holds the text shown, a tab and the code stored: "Bem Imobilizado\tB" shows the
    // words and keeps B, the value the checks compare with.
    auto combo = [this](QWidget *pai, QFormLayout *f, const char *coluna, const char *nome, const char *rotulo, const QStringList &itens) {
        auto *c = new TwwDBComboBox(pai);
        c->setObjectName(QString::fromLatin1(nome));
        // closed lists of codes: a key picks an item, and no text is typed after the one shown
        c->setEditable(false);
        c->DefinirDataSource(&dtsTabelaEdicao);
        c->DefinirDataField(QString::fromUtf8(coluna));
        c->DefinirItens(itens);
        f->addRow(QString::fromUtf8(rotulo), c);
        return c;
    };
    // the lists of the lookups: the company's assets, places, cost centres and vehicles, the
    // general database's people
    db::Connection &empresa = ModuloDados->Empresa;
    AbrirLista(qryAgregados, empresa, QStringLiteral("select DESRESBEM, NUMBEM from BENS order by DESRESBEM, NUMBEM"));
    AbrirLista(qryLocais, empresa, QStringLiteral("select DESCLOC, LOCAL from LOCAL order by DESCLOC, LOCAL"));
    AbrirLista(qryCadastros, ModuloDados->Geral,
               QStringLiteral("select Nomecad, Numcad from CADASTRO where coalesce(Inativo, 'N') = 'N' order by Nomecad, Numcad"));
    // a document keeps the name of an emitter made inactive after it
    AbrirLista(qryNomesCadastro, ModuloDados->Geral, QStringLiteral("select Nomecad, Numcad from CADASTRO"));
    AbrirLista(qryCentrosDeCusto, empresa,
               QStringLiteral("select A09_DESCST, CONTACC from LCBA9 where coalesce(Inativo, 'N') = 'N' order by A09_DESCST, CONTACC"));
    AbrirLista(qryVeiculos, empresa, QString::fromUtf8("select Descrição, Veículo, Placa from Veículo order by Descrição, Veículo"));
    AbrirLista(qryBensConstruidos, empresa,
               QStringLiteral("select DESRESBEM, NUMBEM from BENS where eBemConstruido = 'S' order by DESRESBEM, NUMBEM"));
    // Each entry gives the column, its width and its title, parted by tabs, the layout the grids
    // below use as well.
    const QStringList bens{QString::fromUtf8("DESRESBEM\t40\tDescrição"), QString::fromUtf8("NUMBEM\t8\tNúmero")};
    const QStringList pessoas{QStringLiteral("Nomecad\t40\tNome"), QStringLiteral("Numcad\t8\tCadastro")};

    // "Principal"
    QWidget *principal = pagina(QStringLiteral("Principal"), "tbsPrincipal");
    auto *fp = new QFormLayout(principal);
    edtNumbem = new TDBChave(principal);
    edtNumbem->setObjectName(QStringLiteral("edtNumbem"));
    edtNumbem->DefinirDataSource(&dtsTabelaEdicao);
    edtNumbem->SearchField = QStringLiteral("NUMBEM");
    edtNumbem->ModoNumeracao = TModoNumeracao::mnAutoOpc;
    edtNumbem->setMaximumWidth(100);
    fp->addRow(QStringLiteral("Número"), edtNumbem);
    campo(principal, fp, "DESRESBEM", "Descrição resumida");
    campo(principal, fp, "DESBEM", "Descrição completa");
    comPesquisa(principal, fp, "AGREGADO", "Agregado", qryAgregados, "NUMBEM", bens);
    comPesquisa(principal, fp, "LOCAL", "Local", qryLocais, "LOCAL",
                {QString::fromUtf8("DESCLOC\t40\tDescrição"), QStringLiteral("LOCAL\t4\tLocal")});
    // Filled by CarregarComplementos from dbo.ObterLocalBem for today's date and not from the
    // record, since a later validity may have moved the asset.
    lblLocalAtual = new QLabel(principal);
    lblLocalAtual->setObjectName(QStringLiteral("lblLocalAtual"));
    fp->addRow(QStringLiteral("Local atual"), lblLocalAtual);
    campo(principal, fp, "PATRIMONIO", "Patrimônio");
    comPesquisa(principal, fp, "RESPONSAV", "Responsável", qryCadastros, "Numcad", pessoas);
    comPesquisa(principal, fp, "CONTACC", "Centro de Custo", qryCentrosDeCusto, "CONTACC",
                {QString::fromUtf8("A09_DESCST\t40\tDescrição"), QStringLiteral("CONTACC\t20\tCentro de custo")});
    lblCentrosDeCusto = new QPushButton(QString::fromUtf8("Centros de custo por vigência..."), principal);
    lblCentrosDeCusto->setObjectName(QStringLiteral("lblCentrosDeCusto"));
    lblCentrosDeCusto->setFlat(true);
    fp->addRow(QString(), lblCentrosDeCusto);
    connect(lblCentrosDeCusto, &QPushButton::clicked, this,
            Protegido(this, QStringLiteral("TEdicaoBens::lblCentrosDeCustoClick"), [this] { lblCentrosDeCustoClick(); }));
    lblCentroDeCustoAtual = new QLabel(principal);
    lblCentroDeCustoAtual->setObjectName(QStringLiteral("lblCentroDeCustoAtual"));
    fp->addRow(QStringLiteral("Centro de custo atual"), lblCentroDeCustoAtual);
    campo(principal, fp, "Contabilização", "Contabilização");
    // the asset's posting rule, typed in the accounting's dialog
    auto *btnContabilizacao = new QPushButton(QString::fromUtf8("Contabilização..."), principal);
    btnContabilizacao->setObjectName(QStringLiteral("btnContabilizacao"));
    btnContabilizacao->setFlat(true);
    fp->addRow(QString(), btnContabilizacao);
    connect(btnContabilizacao, &QPushButton::clicked, this,
            Protegido(this, QStringLiteral("TEdicaoBens::edtContabilizacaoButtonClick"), [this] {
                // The dialog receives the field itself, so there must be a record to hold the
                // rule. An empty table is accepted only while a new row is being inserted.
                if (TabelaEdicao.isActive() && (!TabelaEdicao.isEmpty() || TabelaEdicao.state() == db::DatasetState::Insert))
                    EditarRegraDeContabilizacao(TabelaEdicao.fieldByName(QString::fromUtf8("Contabilização")), RegraDoHost("TEdicaoBens"),
                                                this);
            }));
    campo(principal, fp, "MODELO", "Modelo");
    comPesquisa(principal, fp, "FABRICANTE", "Fabricante", qryCadastros, "Numcad", pessoas);
    comPesquisa(principal, fp, "Veiculo", "Veículo", qryVeiculos, "Veículo",
                {QString::fromUtf8("Descrição\t40\tDescrição"), QString::fromUtf8("Veículo\t8\tVeículo"), QStringLiteral("Placa\t8\tPlaca")});
    TDBEdicao *codcta = campo(principal, fp, "CODCTA", "Conta contábil");
    // This lookup comes from the accounts' helper and not from comPesquisa. It is therefore not in
    // Pesquisas, and the destructor deletes it by itself.
    assets::AbrirContasAnaliticas(qryContasAnaliticas);
    cbxCodcta = assets::PesquisaDeConta(codcta, qryContasAnaliticas, principal, QStringLiteral("cbxCodcta"));
    fp->addRow(QString(), cbxCodcta);

    // "Ativo"
    QWidget *ativo = pagina(QStringLiteral("Ativo"), "tbsAtivo");
    auto *la = new QVBoxLayout(ativo);
    auto *fa = new QFormLayout;
    la->addLayout(fa);
    campo(ativo, fa, "DTAAQS", "Data de aquisição");
    campo(ativo, fa, "VALAQS", "Valor de aquisição");
    TDBEdicao *dtabse = campo(ativo, fa, "DTABSE", "Mês dos saldos");
    auto *linhaTaxa = new QHBoxLayout;
    // Not made by caixa, because it shares its row with btnTaxas, so it has to be named, bound and
    // filed in Campos here.
    auto *taxa = new TDBEdicao(ativo);
    taxa->setObjectName(QStringLiteral("edtTAXADEP"));
    taxa->DefinirDataSource(&dtsTabelaEdicao);
    taxa->DefinirDataField(QStringLiteral("TAXADEP"));
    Campos.insert(QStringLiteral("TAXADEP"), taxa);
    linhaTaxa->addWidget(taxa);
    btnTaxas = new QPushButton(QStringLiteral("..."), ativo);
    btnTaxas->setObjectName(QStringLiteral("btnTaxas"));
    btnTaxas->setToolTip(QString::fromUtf8("Taxas de depreciação por vigência"));
    linhaTaxa->addWidget(btnTaxas);
    fa->addRow(QString::fromUtf8("Taxa de depreciação"), linhaTaxa);
    connect(btnTaxas, &QPushButton::clicked, this,
            Protegido(this, QStringLiteral("TEdicaoBens::edtTaxadepButtonClick"), [this] { edtTaxadepButtonClick(); }));
    // DTABSE is not among the fields the data listener names, so leaving this box is what switches
    // between the opening balances and the acquisition group.
    connect(dtabse, &QLineEdit::editingFinished, this, [this] { AtualizarControles(); });
    // marked means no credit: the column keeps 'N' for that, 'S' otherwise
    chkSemCreditoPIS = new TDBCheckBox(ativo);
    chkSemCreditoPIS->setObjectName(QStringLiteral("chkSemCreditoPIS"));
    chkSemCreditoPIS->setText(QString::fromUtf8("Depreciação não gera crédito de PIS/COFINS"));
    chkSemCreditoPIS->ValueChecked = QStringLiteral("N");
    chkSemCreditoPIS->ValueUnchecked = QStringLiteral("S");
    chkSemCreditoPIS->DefinirDataSource(&dtsTabelaEdicao);
    chkSemCreditoPIS->DefinirDataField(QString::fromUtf8("Crédito PIS"));
    fa->addRow(chkSemCreditoPIS);
    // an empty code is the expense account, as the posting reads it
    cbxContaDepreciacao = combo(ativo, fa, "ContaDepreciação", "cbxContaDepreciacao", "Conta da depreciação",
                                {QString::fromUtf8("Despesa de depreciação\t"), QString::fromUtf8("Custo de depreciação\tC")});

    auto *contas = new QGroupBox(QStringLiteral("Contas"), ativo);
    contas->setObjectName(QStringLiteral("grpContas"));
    auto *gc = new QGridLayout(contas);
    const char *const titulos[] = {"Bem:", "Depreciação acumulada", "Despesa de depreciação", "Resultado da correção"};
    for (int c = 0; c < 4; ++c)
        gc->addWidget(new QLabel(QString::fromUtf8(titulos[c]), contas), 0, c + 1);
    gc->addWidget(new QLabel(QString::fromUtf8("Custo de depreciação:"), contas), 0, 5);
    const QStringList &colunas = assets::ColunasDeContasDoBem();
    for (int g = 0; g < 4; ++g)
        gc->addWidget(new QLabel(QString::fromUtf8(kGrupos[g]), contas), g + 1, 0);
    // the columns of each group, as the table holds them
    const int porGrupo[4][5] = {{-1, 0, 1, 2, 3}, {4, 5, 6, 7, -1}, {8, 9, 10, 11, -1}, {12, 13, 14, 15, -1}};
    // by column of the grid: the asset, the accumulated depreciation, its expense, the correction, the cost
    const char natureza[5] = {0, 'C', 'D', 0, 'D'};
    assets::AbrirContasAnaliticas(qryContasDoBem);
    assets::AbrirContasAnaliticas(qryContasCredorasDoBem, 'C');
    assets::AbrirContasAnaliticas(qryContasDevedorasDoBem, 'D');
    // Places one box and one lookup for each account. Row 1, column 0 gives index 4, so CTAREAV
    // gets edtCTAREAV and cbxCTAREAV at grid row 2, column 1, past the titles. A -1 leaves the
    // cell blank: the first group has no account in the "Bem:" column, and it alone has one for
    // the cost of depreciation.
    for (int g = 0; g < 4; ++g)
        for (int c = 0; c < 5; ++c) {
            if (porGrupo[g][c] < 0)
                continue;
            // Not bound to the record: these accounts belong to the row of TABCTA for the asset's
            // account. CarregarComplementos fills the boxes and AposGravarRegistro saves them.
            auto *e = new TEdicao(contas);
            const QString coluna = colunas[porGrupo[g][c]];
            e->setObjectName(QStringLiteral("edt") + coluna);
            e->setMaxLength(30);
            // The list offered follows the column: creditor accounts for the accumulated
            // depreciation, debtor accounts for its expense and cost, and the full list for the
            // asset and the correction.
            db::Dataset &lista = natureza[c] == 'C' ? qryContasCredorasDoBem : natureza[c] == 'D' ? qryContasDevedorasDoBem : qryContasDoBem;
            TDBEdicaoPesquisa *p = assets::PesquisaDeConta(e, lista, contas, QStringLiteral("cbx") + coluna);
            ContasDoBem.insert(coluna, e);
            PesquisasDasContas.insert(coluna, p);
            auto *linha = new QHBoxLayout;
            linha->addWidget(e);
            linha->addWidget(p, 1);
            gc->addLayout(linha, g + 1, c + 1);
        }
    la->addWidget(contas);

    grpSaldos = new QGroupBox(QStringLiteral("Saldos iniciais"), ativo);
    grpSaldos->setObjectName(QStringLiteral("grpSaldos"));
    auto *gs = new QGridLayout(grpSaldos);
    gs->addWidget(new QLabel(QStringLiteral("Valor do bem"), grpSaldos), 0, 1);
    gs->addWidget(new QLabel(QString::fromUtf8("Depreciação acumulada"), grpSaldos), 0, 2);
    // One pair of loose boxes for each GRUPO of BSEBEM. They have no data binding, so loading and
    // saving go through the group's index.
    for (int g = 0; g < 4; ++g) {
        gs->addWidget(new QLabel(QString::fromUtf8(kGrupos[g]), grpSaldos), g + 1, 0);
        edtValBem[g] = new QLineEdit(grpSaldos);
        edtValBem[g]->setObjectName(QStringLiteral("edtValBem%1").arg(g));
        edtValDep[g] = new QLineEdit(grpSaldos);
        edtValDep[g]->setObjectName(QStringLiteral("edtValDep%1").arg(g));
        gs->addWidget(edtValBem[g], g + 1, 1);
        gs->addWidget(edtValDep[g], g + 1, 2);
    }
    la->addWidget(grpSaldos);
    grpAquisicao = new QGroupBox(QString::fromUtf8("Registro da adição"), ativo);
    grpAquisicao->setObjectName(QStringLiteral("grpAquisicao"));
    auto *fq = new QFormLayout(grpAquisicao);
    edtHistoricoAquisicao = new QLineEdit(grpAquisicao);
    edtHistoricoAquisicao->setObjectName(QStringLiteral("edtHistoricoAquisicao"));
    edtHistoricoAquisicao->setMaxLength(100);
    fq->addRow(QString::fromUtf8("Histórico"), edtHistoricoAquisicao);
    auto *contraPartida = new TEdicao(grpAquisicao);
    contraPartida->setObjectName(QStringLiteral("edtContaAquisicao"));
    contraPartida->setMaxLength(30);
    // Held as a plain QLineEdit, as its text is read and set by hand; the lookup beside it needs
    // the TEdicao.
    edtContaAquisicao = contraPartida;
    // the counter-account is one of the plan's analytic accounts, found by its description too
    assets::AbrirContasAnaliticas(qryContasContraPartida);
    cbxContaAquisicao = assets::PesquisaDeConta(contraPartida, qryContasContraPartida, grpAquisicao, QStringLiteral("cbxContaAquisicao"));
    auto *lcontra = new QHBoxLayout;
    lcontra->addWidget(contraPartida);
    lcontra->addWidget(cbxContaAquisicao, 1);
    fq->addRow(QStringLiteral("Contra partida"), lcontra);
    la->addWidget(grpAquisicao);
    la->addStretch();

    // "CIAP"
    QWidget *ciap = pagina(QStringLiteral("CIAP"), "tbsCIAP");
    auto *lc = new QVBoxLayout(ciap);
    pgcCIAP = new QTabWidget(ciap);
    pgcCIAP->setObjectName(QStringLiteral("pgcCIAP"));
    lc->addWidget(pgcCIAP);
    auto subpagina = [this](const QString &titulo, const char *nome) {
        auto *p = new QWidget(pgcCIAP);
        p->setObjectName(QString::fromLatin1(nome));
        pgcCIAP->addTab(p, titulo);
        return p;
    };
    QWidget *gerais = subpagina(QStringLiteral("Dados Gerais"), "tbsCIAPGerais");
    auto *fc = new QFormLayout(gerais);
    // These codes steer AtualizarControles and the checks before saving: B and C open the document
    // pages, C also asks for a constructed asset, and N leaves the CIAP off.
    cbxTipoCIAP = combo(gerais, fc, "Tipo_CIAP", "cbxTipoCIAP", "Tipo",
                        {QStringLiteral("Bem Imobilizado\tB"), QStringLiteral("Componente\tC"), QStringLiteral("Nenhum\tN")});
    for (const auto &[coluna, rotulo] : std::initializer_list<std::pair<const char *, const char *>>{
             {"DataEntradaCIAP", "Data de entrada no CIAP"},
             {"VIDA_UTIL", "Vida útil (meses)"},
             {"NR_PARC", "Total de parcelas"},
             {"FUNC", "Função"}})
        campo(gerais, fc, coluna, rotulo);
    const QStringList simNao{QStringLiteral("Sim\tS"), QString::fromUtf8("Não\tN")};
    cbxOrigemAtivoCirculante = combo(gerais, fc, "OrigemAtivoCirculante", "cbxOrigemAtivoCirculante", "Proveniente do Ativo Circulante", simNao);
    campo(gerais, fc, "ParcelasApuradas", "Parcelas apuradas");
    // Kept in a member because eventFilter watches this box for Enter.
    edtDataUltimaApuracao_ = campo(gerais, fc, "DataÚltimaApuração", "Data da última apuração");
    // a component names the constructed asset it belongs to; an asset says whether it is one
    grpEBemConstruido = new QGroupBox(gerais);
    grpEBemConstruido->setObjectName(QStringLiteral("grpEBemConstruido"));
    auto *fe = new QFormLayout(grpEBemConstruido);
    cbxEBemConstruido = combo(grpEBemConstruido, fe, "eBemConstruido", "cbxEBemConstruido", "É Bem Construído", simNao);
    campo(grpEBemConstruido, fe, "DataConclusão", "Data de conclusão");
    fc->addRow(grpEBemConstruido);
    grpBemConstruido = new QGroupBox(QString::fromUtf8("Bem Construído"), gerais);
    grpBemConstruido->setObjectName(QStringLiteral("grpBemConstruido"));
    auto *fb = new QFormLayout(grpBemConstruido);
    comPesquisa(grpBemConstruido, fb, "BemConstruído", "Bem Construído", qryBensConstruidos, "NUMBEM", bens);
    fc->addRow(grpBemConstruido);

    // the documents' emitter: its name beside its number, the number picked from the people's
    // list and the issuer indicator from its codes, each grid with controls of its own
    for (auto [d, fonte, emitente, indicador, sufixo] :
         {std::tuple{&qryDocsEntrada, &dtsDocsEntrada, &cbxEmitenteEntrada, &cbxIndEmitenteEntrada, "Entrada"},
          std::tuple{&qryDocsSaida, &dtsDocsSaida, &cbxEmitenteSaida, &cbxIndEmitenteSaida, "Saida"}}) {
        // NumEmitente is matched with Numcad in qryNomesCadastro, and the name shown is that row's
        // Nomecad. That list includes inactive people, while the picker made below reads
        // qryCadastros, which has only the active ones. An old document thus keeps its emitter's
        // name, but an inactive person isn't offered for a new one.
        db::Field &nome = d->addField(QStringLiteral("NomeEmitente"), db::FieldType::String, 60);
        nome.setKind(db::FieldKind::Lookup);
        nome.keyFields = QStringLiteral("NumEmitente");
        nome.lookupDataset = &qryNomesCadastro;
        nome.lookupKeyFields = QStringLiteral("Numcad");
        nome.lookupResultField = QStringLiteral("Nomecad");
        auto *c = new TDBEdicaoPesquisa(this);
        c->setObjectName(QStringLiteral("cbxEmitente") + QString::fromLatin1(sufixo));
        // Hidden until a grid uses it in a cell. The grid refers to it by the object name written
        // in setControlType further down, so the two texts must agree.
        c->hide();
        c->LookupField = QStringLiteral("Numcad");
        c->Selected = {QStringLiteral("Numcad\t8\tCadastro"), QStringLiteral("Nomecad\t40\tNome")};
        c->CanBeBlank = true;
        c->DefinirDataSource(fonte);
        c->DefinirDataField(QStringLiteral("NumEmitente"));
        c->DefinirLookupTable(&qryCadastros);
        *emitente = c;
        auto *i = new TwwDBComboBox(this);
        i->setObjectName(QStringLiteral("cbxIndEmitente") + QString::fromLatin1(sufixo));
        i->hide();
        i->setEditable(false);
        i->DefinirDataSource(fonte);
        i->DefinirDataField(QStringLiteral("IndEmitente"));
        i->DefinirItens({QString::fromUtf8("Emissão própria\t0"), QStringLiteral("Terceiros\t1")});
        *indicador = i;
    }
    auto grade = [this](QWidget *pai, const char *nome, db::DataSource *fonte, const QStringList &colunas) {
        auto *g = new TGradeEdicao(pai);
        g->setObjectName(QString::fromLatin1(nome));
        g->setDataSource(fonte);
        g->setSelected(colunas);
        return g;
    };
    // The columns shared by the entry and exit grids; the entry grid adds the ICMS values and the
    // quantity after them.
    const QStringList documento{QStringLiteral("CodDocFiscal\t6\tModelo"),
                                QString::fromUtf8("Numdoc\t9\tNúmero"),
                                QString::fromUtf8("Serdoc\t4\tSérie"),
                                QStringLiteral("NumEmitente\t8\tEmitente"),
                                QStringLiteral("NomeEmitente\t30\tNome do emitente\tT"),
                                QString::fromUtf8("Emissão\t10\tEmissão"),
                                QStringLiteral("IndEmitente\t4\tInd. emitente"),
                                QStringLiteral("Chave_NFE_CTE\t30\tChave"),
                                QStringLiteral("Interno\t8\tInterno"),
                                QStringLiteral("Produto\t8\tProduto"),
                                QStringLiteral("ItemSequencial\t5\tItem")};
    tbsDocsEntrada = subpagina(QStringLiteral("Documentos de Entrada"), "tbsDocsEntrada");
    grdDocsEntrada = grade(tbsDocsEntrada, "grdDocsEntrada", &dtsDocsEntrada,
                           documento + QStringList{QString::fromUtf8("ICMS_OP\t10\tICMS da operação"), QStringLiteral("ICMS_ST\t10\tICMS ST"),
                                                   QStringLiteral("ICMS_FRT\t10\tICMS do frete"),
                                                   QString::fromUtf8("ICMS_DIF\t10\tICMS do diferencial"),
                                                   QStringLiteral("qtde\t8\tQuantidade")});
    (new QVBoxLayout(tbsDocsEntrada))->addWidget(grdDocsEntrada);
    tbsOutrosCreditos = subpagina(QString::fromUtf8("Outros Créditos Exteporâneos"), "tbsOutrosCreditos");
    grdOutrosCreditos = grade(tbsOutrosCreditos, "grdOutrosCreditos", &dtsOutrosCreditos,
                              {QString::fromUtf8("DataApuração\t10\tMês da apuração"), QString::fromUtf8("DataInicial\t10\tInício"),
                               QStringLiteral("DataFinal\t10\tFim"), QStringLiteral("NumeroParcela\t6\tParcela"),
                               QStringLiteral("ValorParcela\t12\tValor da parcela"),
                               QString::fromUtf8("VL_TRIB_OC\t12\tSaídas tributadas e exportações"),
                               QString::fromUtf8("VL_TOTAL\t12\tTotal das saídas")});
    (new QVBoxLayout(tbsOutrosCreditos))->addWidget(grdOutrosCreditos);
    tbsSaidaCIAP = subpagina(QString::fromUtf8("Saída do CIAP"), "tbsSaidaCIAP");
    auto *ls = new QVBoxLayout(tbsSaidaCIAP);
    auto *fs = new QFormLayout;
    ls->addLayout(fs);
    campo(tbsSaidaCIAP, fs, "DataSaídaCIAP", "Data de saída do CIAP");
    // AT is the code AtualizarControles tests to enable the grid of exit documents.
    cbxMotivoSaidaCIAP = combo(tbsSaidaCIAP, fs, "MotivoSaídaCIAP", "cbxMotivoSaidaCIAP", "Motivo da saída",
                               {QString::fromUtf8("Alienação ou Transferência\tAT"),
                                QString::fromUtf8("Perecimento, Extravio ou Deterioração\tPE"),
                                QStringLiteral("Outras Saídas do Imobilizado\tOT")});
    grdDocsSaida = grade(tbsSaidaCIAP, "grdDocsSaida", &dtsDocsSaida, documento);
    // %1 becomes Entrada or Saida, so each grid names the controls bound to its own data source.
    // One control can't serve both grids, as it is bound to a single dataset.
    for (auto [g, sufixo] : {std::pair{grdDocsEntrada, "Entrada"}, std::pair{grdDocsSaida, "Saida"}})
        g->setControlType({QStringLiteral("NumEmitente;CustomEdit;cbxEmitente%1;F").arg(QString::fromLatin1(sufixo)),
                           QStringLiteral("IndEmitente;CustomEdit;cbxIndEmitente%1;F").arg(QString::fromLatin1(sufixo))});
    ls->addWidget(grdDocsSaida, 1);

    // "PIS/COFINS"
    QWidget *pis = pagina(QStringLiteral("PIS/COFINS"), "tbsPISCOFINS");
    auto *lpis = new QVBoxLayout(pis);
    cbxTemCredPIS = new TDBCheckBox(pis);
    cbxTemCredPIS->setObjectName(QStringLiteral("cbxTemCredPIS"));
    cbxTemCredPIS->setText(QStringLiteral("Tem crédito de PIS / COFINS"));
    cbxTemCredPIS->DefinirDataSource(&dtsTabelaEdicao);
    cbxTemCredPIS->DefinirDataField(QStringLiteral("TemCredPIS"));
    lpis->addWidget(cbxTemCredPIS);
    pnlPISCOFINS = new QWidget(pis);
    pnlPISCOFINS->setObjectName(QStringLiteral("pnlPISCOFINS"));
    lpis->addWidget(pnlPISCOFINS);
    auto *fpis = new QFormLayout(pnlPISCOFINS);
    // the codes of the contributions' bookkeeping for the assets' credits
    combo(pnlPISCOFINS, fpis, "Tipo", "cbxTipo", "Tipo",
          {QString::fromUtf8("Edificações e benfeitorias em imóveis próprios\t01"),
           QString::fromUtf8("Edificações e benfeitorias em imóveis de terceiros\t02"), QString::fromUtf8("Instalações\t03"),
           QString::fromUtf8("Máquinas\t04"), QStringLiteral("Equipamentos\t05"), QString::fromUtf8("Veículos\t06"),
           QStringLiteral("Outros\t99")});
    combo(pnlPISCOFINS, fpis, "Origem", "cbxOrigem", "Origem",
          {QStringLiteral("Aquisição no mercado interno\t0"), QString::fromUtf8("Aquisição no mercado externo (importação)\t1")});
    combo(pnlPISCOFINS, fpis, "Utilização", "cbxUtilizacao", "Utilização",
          {QString::fromUtf8("Produção de bens destinados à venda\t1"), QString::fromUtf8("Prestação de serviços\t2"),
           QString::fromUtf8("Locação a terceiros\t3"), QStringLiteral("Outros\t9")});
    for (const auto &[coluna, rotulo] : std::initializer_list<std::pair<const char *, const char *>>{
             {"CSTPIS", "CST do PIS"},
             {"ALIQPIS", "Alíquota do PIS"},
             {"CSTCOFINS", "CST da COFINS"},
             {"ALIQCOFINS", "Alíquota da COFINS"}})
        campo(pnlPISCOFINS, fpis, coluna, rotulo);
    // Of these codes, 10, the credit on the acquisition, is the one that enables pnlBaseCredito.
    combo(pnlPISCOFINS, fpis, "NAT_BC_CRED", "cbxNAT_BC_CRED", "Natureza da base do crédito",
          {QString::fromUtf8("Depreciação de máquinas, equipamentos e outros bens\t09"),
           QString::fromUtf8("Aquisição de máquinas, equipamentos e outros bens\t10"),
           QString::fromUtf8("Depreciação de edificações e benfeitorias\t11")});
    pnlBaseCredito = new QWidget(pnlPISCOFINS);
    pnlBaseCredito->setObjectName(QStringLiteral("pnlBaseCredito"));
    auto *fbase = new QFormLayout(pnlBaseCredito);
    campo(pnlBaseCredito, fbase, "BaseCredPIS", "Base do crédito");
    combo(pnlBaseCredito, fbase, "ParcelasCredPIS", "cbxParcelasCredPIS", "Parcelas do crédito",
          {QStringLiteral("Integral (mês da aquisição)\t1"), QStringLiteral("12 meses\t2"), QStringLiteral("24 meses\t3"),
           QStringLiteral("48 meses\t4"), QStringLiteral("6 meses\t5"), QStringLiteral("Outra periodicidade definida em lei\t9")});
    fpis->addRow(pnlBaseCredito);
    lpis->addStretch();

    // "Manutenção"
    QWidget *manutencaoPagina = pagina(QString::fromUtf8("Manutenção"), "tbsManutencao");
    auto *fm = new QFormLayout(manutencaoPagina);
    campo(manutencaoPagina, fm, "CLASSE", "Classe");
    campo(manutencaoPagina, fm, "DATASIT", "Data baixa/exclusão");
    cbxSituacao = combo(manutencaoPagina, fm, "SITBEM", "cbxSituacao", "Situação",
                        {QStringLiteral("Ativo\tA"), QStringLiteral("Baixado\tB"), QString::fromUtf8("Excluído\tX")});
    resize(720, 560);

    // the rates and allocations by validity, saved with the asset; a start before the closing
    // mark is refused as in the windows that write them at once
    const QDate dataSaldo = assets::LerDataSaldoAtivo();
    for (auto [d, fonte, sql] : {std::tuple{&qryTxdepbem, &dtsTxdepbem, "select * from txdepbem where numbem=:NUMBEM"},
                                 std::tuple{&qryBensContacc, &dtsBensContacc, "select * from BensContacc where numbem=:NUMBEM"}}) {
        d->setTag(0);
        d->setConnection(&ModuloDados->Empresa);
        // Rows posted in the two dialogs wait in the dataset and reach the database with the
        // asset, so closing a dialog is not yet a saving.
        d->setLockType(db::LockType::BatchOptimistic);
        d->setSql(QString::fromLatin1(sql));
        d->beforeOpen.set([this](db::Dataset &x) { DoBeforeOpen(x); });
        d->afterOpen.set([this](db::Dataset &x) { DoAfterOpen(x); });
        d->beforePost.set([dataSaldo](db::Dataset &x) {
            // An empty date is passed on as an invalid QDate, so that VerificarVigencia decides
            // about it, too.
            const db::Field &data = x.fieldByName(QStringLiteral("Data"));
            assets::VerificarVigencia(data.isNull() ? QDate() : data.asDateTime().date(), dataSaldo);
        });
        // Ties the rows to the asset on screen: the query's :NUMBEM is the number of the current
        // record.
        d->setMasterSource(&dtsTabelaEdicao);
        AdicionarComponente(*d);
        AdicionarComponente(*fonte);
    }
    assets::AdicionarDescricao(qryBensContacc, qryNomesDosCentrosDeCusto, "A09_DESCST");
    // the CIAP's documents and credits, saved with the asset
    for (auto [d, fonte, sql] : {std::tuple{&qryDocsEntrada, &dtsDocsEntrada, "select * from DocEntradaCIAP where Bem=:NUMBEM order by ID"},
                                 std::tuple{&qryOutrosCreditos, &dtsOutrosCreditos, "select * from OutrosCreditosCIAP where Bem=:NUMBEM order by ID"},
                                 std::tuple{&qryDocsSaida, &dtsDocsSaida, "select * from DocSaídaCIAP where Bem=:NUMBEM order by ID"}}) {
        d->setTag(0);
        d->setConnection(&ModuloDados->Empresa);
        // As with the rates, rows typed in the grids are held back until the asset is saved.
        d->setLockType(db::LockType::BatchOptimistic);
        d->setSql(QString::fromUtf8(sql));
        d->beforeOpen.set([this](db::Dataset &x) { DoBeforeOpen(x); });
        d->afterOpen.set([this](db::Dataset &x) { DoAfterOpen(x); });
        d->setMasterSource(&dtsTabelaEdicao);
        AdicionarComponente(*d);
        AdicionarComponente(*fonte);
    }
    // The rule on the key runs when a row is posted, so a bad row is refused while it is still in
    // the grid and not later, at the saving of the asset.
    qryDocsEntrada.beforePost.set([](db::Dataset &x) { VerificarChaveDoDocumentoDeEntrada(x); });

    // The acquisition window only adds assets: deletion, search and the maintenance page are
    // hidden, and the number can't be typed.
    if (modoAquisicao_) {
        btnExcluir->hide();
        btnLocalizar->hide();
        edtNumbem->setEnabled(false);
        pgcBens->setTabVisible(pgcBens->indexOf(manutencaoPagina), false);
        // the acquisition starts an asset: no base month, no opening balances
        dtabse->setVisible(false);
        // The form layout's label is a widget of its own and would otherwise stay on the page
        // without its box.
        if (QWidget *l = fa->labelForField(dtabse))
            l->setVisible(false);
        grpSaldos->setVisible(false);
    }

    TabelaEdicao.setSql(QStringList{QStringLiteral("select * from bens"), QStringLiteral("where numbem=:CHAVE")});
    // a new asset starts outside the CIAP
    TabelaEdicao.onNewRecord.chain([](db::Dataset &d) { d.fieldByName(QStringLiteral("Tipo_CIAP")).setValue(QStringLiteral("N")); });
    // No data binding fills the loose boxes, so they are loaded again on opening and on each move
    // to another record.
    TabelaEdicao.afterOpen.chain([this](db::Dataset &) { CarregarComplementos(); });
    TabelaEdicao.afterScroll.chain([this](db::Dataset &) { CarregarComplementos(); });
    stpBuscaNumeracao.setProcedureName(QStringLiteral("PrxNumBEM;1"));
    // Undoes the disabling that AposIncluir leaves on the pages once an acquisition is saved.
    connect(btnIncluir, &QPushButton::clicked, this, [this] { pgcBens->setEnabled(true); });
    // the CIAP kind, the exit reason and the credit change what can be typed
    ouvinte_.dataChange = [this](db::Field *f) {
        // Kept in upper case because the field's name is converted before the comparison:
        // MotivoSaídaCIAP is found as MOTIVOSAÍDACIAP. A notice without a field refreshes the
        // controls as well. A new column that AtualizarControles depends on must be added here, or
        // typing in it changes nothing until the next full refresh.
        static const QStringList campos{QStringLiteral("TIPO_CIAP"), QString::fromUtf8("MOTIVOSAÍDACIAP"), QStringLiteral("TEMCREDPIS"),
                                        QStringLiteral("NAT_BC_CRED")};
        if (!f || campos.contains(f->fieldName().toUpper()))
            AtualizarControles();
    };
    ouvinte_.attach(&dtsTabelaEdicao);
    edtDataUltimaApuracao_->installEventFilter(this);
    CarregarControlesDados(this);
    // The SQL, the handlers and the data controls are all in place by now, so a record that
    // arrives from here on goes through them.
    Inicializar();
    // The CIAP grids are part of the window, so their datasets must be open with it. Rates and
    // allocations wait for their buttons, which open them when needed.
    for (db::Dataset *d : {&qryDocsEntrada, &qryOutrosCreditos, &qryDocsSaida})
        if (!d->isActive())
            d->open();
    pgcBens->setCurrentIndex(0);
    pgcCIAP->setCurrentIndex(0);
    // Sets the first state of the groups and pages even if no data event came before.
    AtualizarControles();
}

TEdicaoBens::~TEdicaoBens()
{
    // the grids and the lookup go before the datasets they show
    delete cbxCodcta;
    cbxCodcta = nullptr;
    delete cbxContaAquisicao;
    cbxContaAquisicao = nullptr;
    qDeleteAll(PesquisasDasContas);
    // Emptied as well, so a later search in the map yields null and not a freed widget.
    PesquisasDasContas.clear();
    qDeleteAll(Pesquisas);
    Pesquisas.clear();
    // a grid being edited holds the control it was lent, and takes it along
    const QList<QPointer<QWidget>> emprestados{cbxEmitenteEntrada, cbxIndEmitenteEntrada, cbxEmitenteSaida, cbxIndEmitenteSaida};
    // Each g refers to the member itself, so the reset to null reaches the member and not a copy.
    for (TGradeEdicao *&g : {std::ref(grdDocsEntrada), std::ref(grdOutrosCreditos), std::ref(grdDocsSaida)}) {
        delete g;
        g = nullptr;
    }
    // A control that went with its grid reads as null through its QPointer, and deleting null does
    // nothing. Those still owned by the window are freed here, before the datasets they are bound
    // to. With plain pointers the first kind would be deleted twice.
    for (const QPointer<QWidget> &c : emprestados)
        delete c.data();
    cbxEmitenteEntrada = cbxEmitenteSaida = nullptr;
    cbxIndEmitenteEntrada = cbxIndEmitenteSaida = nullptr;
}

// Asks for a key exactly when the model is 55 or 57. Model 55 without a key raises, and so does
// model 01 with one, while model 01 without a key passes. Both fields are trimmed first, so a key
// of blanks counts as none.
void TEdicaoBens::VerificarChaveDoDocumentoDeEntrada(db::Dataset &documento)
{
    const QString modelo = documento.fieldByName(QStringLiteral("CodDocFiscal")).asString().trimmed();
    const bool temChave = !documento.fieldByName(QStringLiteral("Chave_NFE_CTE")).asString().trimmed().isEmpty();
    const bool eletronico = modelo == u"55" || modelo == u"57";
    if (eletronico && !temChave)
        throw EErro(QString::fromUtf8("A Chave deve ser informada quando se tratar de documento eletrônico."));
    if (!eletronico && temChave)
        throw EErro(QString::fromUtf8("A Chave só deve ser informada quando se tratar de documento eletrônico."));
}

bool TEdicaoBens::eventFilter(QObject *objeto, QEvent *evento)
{
    // Enter on the last computation's date goes on to the CIAP's next page
    if (objeto == edtDataUltimaApuracao_ && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(evento)->key();
        // On the last page there is nowhere to go, so the key passes to the base class.
        if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && pgcCIAP->currentIndex() + 1 < pgcCIAP->count()) {
            int proxima = pgcCIAP->currentIndex() + 1;
            // Disabled pages are passed over. With Tipo_CIAP N the three pages after "Dados
            // Gerais" are off, so proxima goes from 1 to 4, which is count(), and Enter keeps its
            // usual effect.
            while (proxima < pgcCIAP->count() && !pgcCIAP->widget(proxima)->isEnabled())
                ++proxima;
            if (proxima < pgcCIAP->count()) {
                pgcCIAP->setCurrentIndex(proxima);
                // The widget after the page in the focus chain is normally its first control. The
                // ancestor test keeps the focus from jumping elsewhere when the page has none.
                if (QWidget *w = pgcCIAP->widget(proxima)->nextInFocusChain(); w && pgcCIAP->widget(proxima)->isAncestorOf(w))
                    w->setFocus();
                // Consumed here, so the base class doesn't act on the same Enter after the page
                // has changed.
                return true;
            }
        }
    }
    return TEdicaoBase::eventFilter(objeto, evento);
}

// Loads what the record's binding doesn't cover: balances, acquisition, current place and cost
// centre, and posting accounts. It runs on opening, on scrolling and after an inclusion. The boxes
// are cleared before any query, so nothing of the previous asset remains when the present one has
// no rows.
void TEdicaoBens::CarregarComplementos()
{
    // A row being inserted is not in the table yet, so nothing is queried for it and its loose
    // boxes stay blank.
    const bool existe = !TabelaEdicao.isEmpty() && TabelaEdicao.state() != db::DatasetState::Insert &&
                        !TabelaEdicao.fieldByName(QStringLiteral("NUMBEM")).isNull();
    const QVariant bem = existe ? TabelaEdicao.fieldByName(QStringLiteral("NUMBEM")).value() : QVariant(-1);
    for (int g = 0; g < 4; ++g) {
        edtValBem[g]->clear();
        edtValDep[g]->clear();
    }
    edtHistoricoAquisicao->clear();
    edtContaAquisicao->clear();
    lblLocalAtual->clear();
    lblCentroDeCustoAtual->clear();
    if (existe) {
        db::Dataset s(QStringLiteral("qryBsebem"));
        s.setConnection(&ModuloDados->Empresa);
        s.setSql(QStringLiteral("select GRUPO, VALBEM, VALDEP from BSEBEM where NUMBEM=:NUMBEM"));
        s.paramByName(QStringLiteral("NUMBEM")).setValue(bem);
        s.open();
        for (; !s.eof(); s.next()) {
            const int g = s.field(0).asString().toInt();
            // Only groups 0 to 3 have boxes; a row with any other number is passed over.
            if (g >= 0 && g < 4) {
                // A null stays blank while a zero shows as 0.00. The difference counts on saving,
                // where a group with both boxes blank gets no row.
                edtValBem[g]->setText(s.field(1).isNull() ? QString() : QString::number(s.field(1).asFloat(), 'f', 2));
                edtValDep[g]->setText(s.field(2).isNull() ? QString() : QString::number(s.field(2).asFloat(), 'f', 2));
            }
        }
        db::Dataset q(QStringLiteral("qryOcorbemAq"));
        q.setConnection(&ModuloDados->Empresa);
        // With several 'Q' occurrences, the one with the lowest NUMOCO is shown, the same one
        // AposGravarRegistro finds with min(NUMOCO) and updates.
        q.setSql(QStringLiteral("select HISTORICO, CTALCT from OCORBEM where NUMBEM=:NUMBEM and OCORRENCIA='Q' order by NUMOCO"));
        q.paramByName(QStringLiteral("NUMBEM")).setValue(bem);
        q.open();
        if (!q.isEmpty()) {
            edtHistoricoAquisicao->setText(q.field(0).asString());
            edtContaAquisicao->setText(q.field(1).asString());
        }
        // The date comes from ObterDataServidor and not from the workstation's clock, which could
        // give another place or cost centre near a change of validity.
        const QDate hoje = ModuloDados->ObterDataServidor();
        const QVariant dia = QDateTime(hoje, QTime(0, 0));
        lblLocalAtual->setText(Valor(ModuloDados->Empresa, QStringLiteral("select dbo.ObterLocalBem(:B, :D)"), {bem, dia}).toString());
        lblCentroDeCustoAtual->setText(
            Valor(ModuloDados->Empresa, QStringLiteral("select dbo.ObterCentroDeCustoBem(:B, :D)"), {bem, dia}).toString());
    }
    assets::MostrarDescricao(cbxContaAquisicao, edtContaAquisicao->text());
    // the posting accounts of the asset account: shown as they are when it has them
    const QString conta = TabelaEdicao.isEmpty() ? QString() : Texto(TabelaEdicao.fieldByName(QStringLiteral("CODCTA")));
    db::Dataset t(QStringLiteral("qryTabcta"));
    t.setConnection(&ModuloDados->Empresa);
    t.setSql(QStringLiteral("select * from TABCTA where CODCTA=:CODCTA"));
    t.paramByName(QStringLiteral("CODCTA")).setValue(conta);
    t.open();
    // Decides for all the account boxes together. The row belongs to the account and not to this
    // asset, so when it exists the boxes show it and are locked. When it doesn't, they are blank
    // and open, and saving creates the row from what is typed.
    tabctaExiste_ = !t.isEmpty();
    for (auto i = ContasDoBem.begin(); i != ContasDoBem.end(); ++i) {
        TDBEdicaoPesquisa *p = PesquisasDasContas.value(i.key());
        // shown, not checked: an account stored before may lie outside today's list
        static_cast<TEdicao *>(i.value())->DefinirLinkCombo(tabctaExiste_ ? nullptr : p);
        i.value()->setText(tabctaExiste_ ? t.fieldByName(i.key()).asString() : QString());
        i.value()->setReadOnly(tabctaExiste_);
        assets::MostrarDescricao(p, i.value()->text());
        p->setEnabled(!tabctaExiste_);
    }
    // an existing asset changes place and cost centre by validity, not here
    for (const char *c : {"LOCAL", "CONTACC"})
        if (TDBEdicao *e = Campos.value(QString::fromLatin1(c))) {
            e->setReadOnly(existe);
            if (TDBEdicaoPesquisa *p = Pesquisas.value(QString::fromLatin1(c)))
                p->setEnabled(!existe);
        }
    AtualizarControles();
}

// Works out each state from the record's present values and remembers nothing, so it can be called
// from any handler and as often as needed.
void TEdicaoBens::AtualizarControles()
{
    const bool registro = TabelaEdicao.isActive() && (!TabelaEdicao.isEmpty() || TabelaEdicao.state() == db::DatasetState::Insert);
    // With no record each code reads as empty: the document pages and the credit panel are then
    // off, and the group for a constructed asset is the one shown.
    auto texto = [&](const char *c) { return registro ? Texto(TabelaEdicao.fieldByName(QString::fromUtf8(c))) : QString(); };
    const bool base = registro && !TabelaEdicao.fieldByName(QStringLiteral("DTABSE")).isNull();
    // The two groups exclude each other: a filled base month opens the balances and shuts the
    // acquisition, and an empty one does the reverse.
    grpSaldos->setEnabled(base);
    grpAquisicao->setEnabled(!base);
    const QString ciap = texto("Tipo_CIAP");
    grpBemConstruido->setVisible(ciap == u"C");
    grpEBemConstruido->setVisible(ciap != u"C");
    // eventFilter looks at this same state to decide which page Enter goes on to.
    for (QWidget *p : {tbsDocsEntrada, tbsOutrosCreditos, tbsSaidaCIAP})
        p->setEnabled(ciap == u"B" || ciap == u"C");
    grdDocsSaida->setEnabled(texto("MotivoSaídaCIAP") == u"AT");
    const bool credito = texto("TemCredPIS") == u"S";
    // pnlBaseCredito lies inside this panel, and Qt keeps the children of a disabled widget
    // disabled. Its boxes can therefore be used only with both TemCredPIS at S and NAT_BC_CRED at
    // 10.
    pnlPISCOFINS->setEnabled(credito);
    pnlBaseCredito->setEnabled(texto("NAT_BC_CRED") == u"10");
}

void TEdicaoBens::edtTaxadepButtonClick()
{
    // Opened at the first click and left open, so that rows typed and not yet saved are still
    // there when the dialog is shown again.
    if (!qryTxdepbem.isActive())
        qryTxdepbem.open();
    TEdicaoBensTaxas janela(this, qryTxdepbem);
    ui::runModal(&janela);
}

void TEdicaoBens::lblCentrosDeCustoClick()
{
    // As for the rates: an open dataset is left alone, since it may hold allocations not saved
    // yet.
    if (!qryBensContacc.isActive())
        qryBensContacc.open();
    TEdicaoBensContacc janela(this, qryBensContacc);
    ui::runModal(&janela);
}

// Prepares the saving in three steps: copy the loose boxes, fill the defaults, then check. The
// copies come first because AposGravarRegistro works from them and not from the boxes. Each
// refused condition raises EErro with the page to go to, so the user gets one message at a time.
void TEdicaoBens::AntesDeGravarRegistro()
{
    db::Dataset &b = TabelaEdicao;
    // Noted now, because after the post the state is no longer Insert and AposGravarRegistro still
    // has to tell a new asset from a changed one.
    incluindoBem_ = b.state() == db::DatasetState::Insert;
    // what the boxes outside the record hold, as the post shows the record again
    digitado_.clear();
    // digitado_ is read back by position: group g has its value at 2 * g and its depreciation at 2
    // * g + 1, so the balances fill 0 to 7. The history follows at 8 and the counter-account at 9.
    for (int g = 0; g < 4; ++g)
        digitado_ << edtValBem[g]->text().trimmed() << edtValDep[g]->text().trimmed();
    digitado_ << edtHistoricoAquisicao->text() << edtContaAquisicao->text();
    contasDigitadas_.clear();
    // Collected in the order of the columns and not in that of the map, as the insert into TABCTA
    // pairs values and columns by position.
    for (const QString &c : assets::ColunasDeContasDoBem())
        contasDigitadas_ << ContasDoBem.value(c)->text().trimmed();
    auto texto = [&b](const char *c) { return Texto(b.fieldByName(QString::fromUtf8(c))); };
    // a new asset is usable at once: active, outside the CIAP unless told
    if (b.fieldByName(QStringLiteral("SITBEM")).isNull())
        b.fieldByName(QStringLiteral("SITBEM")).setValue(QStringLiteral("A"));
    // Must come before the code is read below. A null would read as empty, which differs from N,
    // and the asset would be checked as a component.
    if (b.fieldByName(QStringLiteral("Tipo_CIAP")).isNull())
        b.fieldByName(QStringLiteral("Tipo_CIAP")).setValue(QStringLiteral("N"));
    const QString ciap = texto("Tipo_CIAP");
    // B and C share the checks on description, place and account. B then asks for the cost centre
    // and the function, C for its constructed asset, and N skips them all.
    if (ciap != u"N") {
        if (texto("DESBEM").isEmpty())
            throw EErro(QString::fromUtf8("A descrição completa (Aba->Principal) deve estar preenchida para os Bens com CIAP, informando o "
                                          "modelo, a marca, e outras características necessárias à sua individualização"));
        if (texto("LOCAL").isEmpty())
            throw EErro(QString::fromUtf8("O Local (Aba->Principal) deve ser informado para os Bens com CIAP. Ele indicará a Filial na qual "
                                          "o CIAP deve ser escriturado"));
        if (texto("CODCTA").isEmpty())
            throw EErro(QString::fromUtf8("A conta contábil (Aba->Principal) deve ser informada para os Bens com CIAP"));
        if (ciap == u"B") {
            if (texto("CONTACC").isEmpty())
                throw EErro(QString::fromUtf8("O Centro de Custo (Aba->Principal) deve ser informado para os Bens do tipo 'Bem Imobilizado'"));
            if (texto("FUNC").isEmpty())
                throw EErro(QString::fromUtf8("A Função (Aba->CIAP) deve ser informada para os Bens do tipo 'Bem Imobilizado'"));
        } else if (texto("BemConstruído").isEmpty()) {
            throw EErro(QString::fromUtf8("O Bem Construído (Aba->CIAP) deve ser informado para os Bens do tipo 'Componente'"));
        }
    }
    // Under this customisation the cost centre and the place are required of all assets, in the
    // CIAP or not.
    if (PersonalizacaoCliente17()) {
        if (texto("CONTACC").isEmpty())
            throw EErro(QString::fromUtf8("O Centro de Custo (Aba->Principal) deve ser informado."));
        if (texto("LOCAL").isEmpty())
            throw EErro(QString::fromUtf8("O Local (Aba->Principal) deve ser informado."));
    }
    // An acquisition in a month the calculation closed would never enter its balances.
    if (b.fieldByName(QStringLiteral("DTABSE")).isNull() && !b.fieldByName(QStringLiteral("DTAAQS")).isNull()) {
        // The date is compared with the one in the table, and only a changed one is checked. An
        // asset acquired on 10 February can still have its description corrected after that month
        // is closed, but moving the date to 15 February goes to the check. A new asset has no
        // earlier date, so its acquisition date is checked whenever there is no base month.
        const QVariant antes = b.state() == db::DatasetState::Insert ? QVariant() : Valor(ModuloDados->Empresa,
            QStringLiteral("select DTAAQS from BENS where NUMBEM=:N"), {b.fieldByName(QStringLiteral("NUMBEM")).value()});
        const QDate nova = b.fieldByName(QStringLiteral("DTAAQS")).asDateTime().date();
        if (antes.isNull() || antes.toDateTime().date() != nova)
            assets::VerificarMesDaOcorrencia(nova, assets::LerDataSaldoAtivo());
    }
}

// Writes the rows that depend on the asset, now that it has its number. Old rows are deleted or
// updated and the inserts are guarded by a count or a search, so saving the same asset twice
// leaves the same rows as saving it once.
void TEdicaoBens::AposGravarRegistro()
{
    db::Dataset &b = TabelaEdicao;
    const QVariant bem = b.fieldByName(QStringLiteral("NUMBEM")).value();
    // the first allocation of a new asset, from the day it was registered
    const QString local = Texto(b.fieldByName(QStringLiteral("LOCAL")));
    const QString centro = Texto(b.fieldByName(QStringLiteral("CONTACC")));
    // The count prevents a second first row when the asset already has an allocation. Either the
    // place or the cost centre is enough, and the one missing is stored as null, not as an empty
    // text.
    if (incluindoBem_ && (!local.isEmpty() || !centro.isEmpty()) &&
        !Valor(ModuloDados->Empresa, QStringLiteral("select count(*) from BensContacc where NUMBEM=:N"), {bem}).toInt())
        Executar(QStringLiteral("insert into BensContacc (NUMBEM, Data, Contacc, Local) values (:N, :D, :C, :L)"),
                 {bem, QDateTime(ModuloDados->ObterDataServidor(), QTime(0, 0)), centro.isEmpty() ? QVariant() : QVariant(centro),
                  local.isEmpty() ? QVariant() : QVariant(local)});
    const bool base = !b.fieldByName(QStringLiteral("DTABSE")).isNull();
    // an asset starts either from opening balances at a base month or from its acquisition
    if (base) {
        // The acquisition occurrence goes because the opening balances take its place. The old
        // balances go too, so a group emptied in the form loses its row.
        Executar(QStringLiteral("delete from OCORBEM where NUMBEM=:N and OCORRENCIA='Q'"), {bem});
        Executar(QStringLiteral("delete from BSEBEM where NUMBEM=:N"), {bem});
        for (int g = 0; g < 4; ++g) {
            // Group 1 reads positions 2 and 3. A group with both boxes empty is left without a
            // row, and one with a single box filled still gets it.
            const QString vb = digitado_.value(2 * g), vd = digitado_.value(2 * g + 1);
            if (vb.isEmpty() && vd.isEmpty())
                continue;
            // GRUPO is written as text, "0" to "3", which CarregarComplementos turns back into the
            // index of the boxes.
            Executar(QStringLiteral("insert into BSEBEM (NUMBEM, GRUPO, VALBEM, VALDEP) values (:N, :G, :VB, :VD)"),
                     {bem, QString::number(g), TextoParaNumero(vb), TextoParaNumero(vd)});
        }
    } else {
        // Balances can remain from a time when the asset had a base month; without one they no
        // longer apply.
        Executar(QStringLiteral("delete from BSEBEM where NUMBEM=:N"), {bem});
        // the acquisition occurrence always states the acquisition the record holds
        const QVariant data = b.fieldByName(QStringLiteral("DTAAQS")).value();
        const QVariant valor = b.fieldByName(QStringLiteral("VALAQS")).value();
        // min over no rows still returns one row, holding null, so the test below is on the value
        // and not on the number of rows.
        const QVariant numoco = Valor(ModuloDados->Empresa,
                                      QStringLiteral("select min(NUMOCO) from OCORBEM where NUMBEM=:N and OCORRENCIA='Q'"), {bem});
        if (!numoco.isNull()) {
            // Updated in place, so the occurrence keeps its NUMOCO. Positions 8 and 9 are the
            // history and the counter-account copied before the post.
            Executar(QStringLiteral("update OCORBEM set DATAOCOR=:D, VALOR=:V, HISTORICO=:H, CTALCT=:C where NUMOCO=:O"),
                     {data, valor, digitado_.value(8), digitado_.value(9), numoco});
            // Leaves a single acquisition: with 'Q' rows numbered 12 and 30, row 12 was updated
            // above and row 30 is removed here.
            Executar(QStringLiteral("delete from OCORBEM where NUMBEM=:N and OCORRENCIA='Q' and NUMOCO<>:O"), {bem, numoco});
        } else if (modoAquisicao_ && !data.isNull()) {
            // Reached only in the acquisition window and with a date filled in. In maintenance an
            // asset without this occurrence is left without it.
            Executar(QStringLiteral("insert into OCORBEM (NUMBEM, DATAOCOR, OCORRENCIA, VALOR, HISTORICO, CTALCT) values (:N, :D, 'Q', :V, "
                                    ":H, :C)"),
                     {bem, data, valor, digitado_.value(8), digitado_.value(9)});
        }
    }
    // the posting accounts of a new asset account, typed here
    const QString conta = Texto(b.fieldByName(QStringLiteral("CODCTA")));
    // An account that already has its row is not touched: other assets with the same account use
    // it, and the boxes were read-only in that case.
    if (!conta.isEmpty() && !Valor(ModuloDados->Empresa, QStringLiteral("select count(*) from TABCTA where CODCTA=:C"), {conta}).toInt()) {
        bool alguma = false;
        // The account goes first and the typed values after it, in the order of the columns,
        // because Executar binds by position and the statement is built as CODCTA followed by that
        // same list.
        QVariantList valores{conta};
        for (const QString &t : contasDigitadas_) {
            alguma = alguma || !t.isEmpty();
            // A blank box is stored as null, so the column reads as having no account.
            valores << (t.isEmpty() ? QVariant() : QVariant(t));
        }
        // With all boxes blank no row is made. An empty row would count as existing, and
        // CarregarComplementos would then lock the boxes with nothing in them.
        if (alguma)
            Executar(QStringLiteral("insert into TABCTA (CODCTA, %1) values (:CODCTA, :%2)")
                         .arg(assets::ColunasDeContasDoBem().join(QStringLiteral(", ")), assets::ColunasDeContasDoBem().join(QStringLiteral(", :"))),
                     valores);
    }
}

void TEdicaoBens::RecarregarListasDeBens()
{
    // the asset saved is in the lists of assets others are attached to or built into as it now stands
    for (auto [lista, coluna] : {std::pair{&qryAgregados, QStringLiteral("AGREGADO")},
                                 std::pair{&qryBensConstruidos, QString::fromUtf8("BEMCONSTRUÍDO")}}) {
        // Closed and opened to read the saved row. The lookup is then told to load its list again,
        // since reopening the dataset alone doesn't ask it to.
        lista->close();
        lista->open();
        if (TDBEdicaoPesquisa *p = Pesquisas.value(coluna))
            p->CarregarLista();
    }
}

// An alteration can change the description both lists show, or the mark that puts an asset among
// the constructed ones.
void TEdicaoBens::AposAlterar() { RecarregarListasDeBens(); }

void TEdicaoBens::AposIncluir()
{
    // A new asset can be attached to or built into from now on, so it has to appear in the lists
    // at once.
    RecarregarListasDeBens();
    // The asset now exists in the table, so its current place and cost centre can be read, and the
    // LOCAL and CONTACC boxes become read-only.
    CarregarComplementos();
    // the acquisition saved is shown as it stands until Novo
    if (modoAquisicao_)
        pgcBens->setEnabled(false);
}
