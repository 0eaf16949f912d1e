/*
 * Edits one TABCTA record, found by the asset account typed in edtCodcta, and checks its accounts
 * before it is written. The boxes are generated from two tables: kCamposDoGrupo gives the kinds of
 * account and assets::kContasDosGrupos the column each kind has in each group.
 * AntesDeGravarRegistro walks the same two tables, so boxes and checks stay in step; the
 * depreciation cost account stands outside them and is handled apart in both places. The lookups
 * show three lists opened once in the constructor, while the check reads the chart again at each
 * save.
 */
#include "assets/contabilizacao/EdicaoContabilizacaoAtivo.h"
#include "assets/contabilizacao/PesquisaDeContas.h"
#include "Repositorio/forms/controles/DBEdicaoPesquisa.h"

#include "assets/contabilizacao/ContabilizacaoDoAtivo.h"

#include "Cb/PlanoDeContas.h"
#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/forms/controles/ChaveDeTexto.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/ui/MdiHost.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>

namespace edicao_contabilizacao_ativo {

// The boxes of each group and the kind of account each lists.
struct TCampoDeConta {
    // A pointer to a member, so that one entry serves the four groups: kContasDosGrupos[g].*Coluna
    // gives the column name. With &TContasDoGrupo::Acumulada, g = 0 gives the accumulated
    // depreciation column of the first group and g = 2 that of the third.
    const char *assets::TContasDoGrupo::*Coluna;
    // Must end in a colon: the message of a refused account cuts the last character off, so "Bem:"
    // is written there as "Bem".
    const char *Rotulo;
    // Picks the list behind the box and also the test made at the save, so a change here changes
    // both. With 0 the nature is not tested, but the account must still be analytic.
    char Natureza;  // 0 any analytic account
};
const TCampoDeConta kCamposDoGrupo[] = {
    {&assets::TContasDoGrupo::Bem, "Bem:", 0},
    {&assets::TContasDoGrupo::Acumulada, "Depreciação acumulada:", 'C'},
    {&assets::TContasDoGrupo::Despesa, "Despesa de depreciação:", 'D'},
    {&assets::TContasDoGrupo::Resultado, "Correção monetária:", 0},
};
// Read with the same index as assets::kContasDosGrupos, so both must keep the same order;
// otherwise the boxes and the messages would name the wrong group.
const char *const kTitulosDosGrupos[] = {"Custo", "Reavaliação", "Diferença de IPC do custo", "Diferença de IPC da reavaliação"};

// The analytic accounts of the plan in force: their nature by code.
std::map<QString, QString> ContasAnaliticas()
{
    db::Dataset d(QStringLiteral("qryContasAnaliticas"));
    d.setConnection(&ModuloDados->Empresa);
    d.setSql(QStringLiteral("select A01_CODCTA, A01_NATCTA from LCBA1 where NUMPLC=:NUMPLC and A01_TIPCTA='A'"));
    // The plan is found as in assets::AbrirContasAnaliticas, so the save checks against the same
    // plan that the lookups list.
    d.paramByName(QStringLiteral("NUMPLC")).setValue(ObterNumeroPlano(ModuloDados->ObterDataServidor()));
    d.open();
    std::map<QString, QString> r;
    // Code and nature are trimmed and put in upper case, and whoever searches the map must do the
    // same to its key: " 1a " is found only as "1A".
    for (; !d.eof(); d.next())
        r[d.field(0).asString().trimmed().toUpper()] = d.field(1).asString().trimmed().toUpper();
    return r;
}

}

using namespace edicao_contabilizacao_ativo;
using assets::TContasDoGrupo;

TEdicaoContabilizacaoAtivo::TEdicaoContabilizacaoAtivo(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TEdicaoBase(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("EdicaoContabilizacaoAtivo"));
    setWindowTitle(QString::fromUtf8("Contabilização do Ativo Imobilizado: Edição"));
    auto *topo = new QFormLayout;
    // the asset account is the chart's, always typed
    edtCodcta = new TChaveDeTexto(this, QStringLiteral("TABCTA"), QStringLiteral("CODCTA"));
    edtCodcta->setObjectName(QStringLiteral("edtCodcta"));
    edtCodcta->setMaximumWidth(160);
    std::vector<TDBEdicao *> edicoes;
    std::vector<TDBEdicaoPesquisa *> pesquisas;
    // The lists are opened before any lookup is given one. The lookups keep using these members
    // after the constructor ends, which is why the destructor has an order to keep.
    assets::AbrirContasAnaliticas(qryContasAnaliticas);
    assets::AbrirContasAnaliticas(qryContasCredoras, 'C');
    assets::AbrirContasAnaliticas(qryContasDevedoras, 'D');
    // its name beside it, only shown and not bound to the record: the key box alone writes the
    // account, and the save tells which it takes
    cbxCodcta = new TDBEdicaoPesquisa(this);
    cbxCodcta->setObjectName(QStringLiteral("cbxCodcta"));
    cbxCodcta->LookupField = QStringLiteral("A01_CODCTA");
    cbxCodcta->Selected = {QString::fromUtf8("A01_DESCTA\t50\tDescrição"), QStringLiteral("A01_CODCTA\t30\tConta")};
    cbxCodcta->CanBeBlank = true;
    cbxCodcta->DefinirLookupTable(&qryContasAnaliticas);
    cbxCodcta->setEnabled(false);
    cbxCodcta->setFocusPolicy(Qt::NoFocus);
    // cbxCodcta is the context of the connection, so deleting it in the destructor also ends the
    // connection, although edtCodcta lives on and could still change its text.
    connect(edtCodcta, &QLineEdit::textChanged, cbxCodcta, [this](const QString &codigo) { assets::MostrarDescricao(cbxCodcta, codigo); });
    auto *linhaCodcta = new QHBoxLayout;
    linhaCodcta->addWidget(edtCodcta);
    linhaCodcta->addWidget(cbxCodcta, 1);
    topo->addRow(QString::fromUtf8("Conta do ativo:"), linhaCodcta);
    AreaCliente()->addLayout(topo);
    auto *grade = new QGridLayout;
    for (int g = 0; g < 4; ++g) {
        auto *caixa = new QGroupBox(QString::fromUtf8(kTitulosDosGrupos[g]), this);
        caixa->setObjectName(QStringLiteral("gbxGrupo%1").arg(g));
        auto *campos = new QFormLayout(caixa);
        // each account beside its lookup: credit accounts for the accumulated depreciation, debit
        // ones for expense and cost, any analytic account for the rest
        auto adicionar = [&](const QString &coluna, const char *rotulo, char natureza) {
            auto *e = new TDBEdicao(caixa);
            e->setObjectName(QStringLiteral("edt") + coluna);
            e->DefinirDataSource(&dtsTabelaEdicao);
            e->DefinirDataField(coluna);
            auto *linha = new QHBoxLayout;
            linha->addWidget(e);
            // the key's own box has none: it shows the key typed above
            if (coluna != u"CODCTA") {
                // The reference only chooses among the three member lists, so boxes of the same
                // nature share one open dataset.
                db::Dataset &lista = natureza == 'C' ? qryContasCredoras : natureza == 'D' ? qryContasDevedoras : qryContasAnaliticas;
                TDBEdicaoPesquisa *c = assets::PesquisaDeConta(e, lista, caixa, QStringLiteral("cbx") + coluna);
                linha->addWidget(c, 1);
                Pesquisas[coluna] = c;
                pesquisas.push_back(c);
            }
            campos->addRow(QString::fromUtf8(rotulo), linha);
            edicoes.push_back(e);
            return e;
        };
        for (const TCampoDeConta &c : kCamposDoGrupo) {
            const QString coluna = QString::fromLatin1(assets::kContasDosGrupos[g].*c.Coluna);
            TDBEdicao *e = adicionar(coluna, c.Rotulo, c.Natureza);
            // This box is left out of Contas, which holds the accounts that can be typed here.
            if (coluna == u"CODCTA")
                e->setReadOnly(true);  // the key above, shown where the group's asset account stands
            else
                Contas[coluna] = e;
        }
        // Only the first group has this account, so it has no entry in kCamposDoGrupo, whose
        // entries are repeated for the four groups. AntesDeGravarRegistro tests it on its own for
        // the same reason.
        if (g == 0)
            Contas[QString::fromLatin1(assets::kContaDeCustoDaDepreciacao)] =
                adicionar(QString::fromLatin1(assets::kContaDeCustoDaDepreciacao), "Custo de depreciação:", 'D');
        // Two boxes to a row: groups 0 and 1 go above, 2 and 3 below; g = 3 gives row 1, column 1.
        grade->addWidget(caixa, g / 2, g % 2);
    }
    AreaCliente()->addLayout(grade);
    AreaCliente()->addStretch();
    resize(640, 360);

    TabelaEdicao.setSql(QStringList{QStringLiteral("select * from TABCTA"), QStringLiteral("where CODCTA=:CHAVE")});
    // The constructor opens the table below without giving the key a value, so the parameter's
    // type is stated here.
    TabelaEdicao.paramByName(QStringLiteral("CHAVE")).setType(db::FieldType::String);
    // Loaded is called only after the loop has given the boxes their source, column and lookup,
    // and before the table is opened.
    edtCodcta->Loaded();
    for (TDBEdicao *e : edicoes)
        e->Loaded();
    for (TDBEdicaoPesquisa *c : pesquisas)
        c->Loaded();
    TabelaEdicao.open();
    Inicializar();
}

// The lists are members and are destroyed as soon as this body ends, whereas child widgets left to
// Qt would go later, in the base class's destructor, and would outlive the datasets they point to.
// A widget deleted here leaves its parent's list of children, so it is not deleted twice.
TEdicaoContabilizacaoAtivo::~TEdicaoContabilizacaoAtivo()
{
    // the lookups go before the lists they show
    for (auto &[coluna, c] : Pesquisas)
        delete c;
    Pesquisas.clear();
    delete cbxCodcta;
    cbxCodcta = nullptr;
}

void TEdicaoContabilizacaoAtivo::AntesDeGravarRegistro()
{
    TEdicaoBase::AntesDeGravarRegistro();
    // The chart is read once into a map, and each account is then looked up in memory instead of
    // by a query of its own.
    const std::map<QString, QString> analiticas = ContasAnaliticas();
    const QString codcta = TabelaEdicao.fieldByName(QStringLiteral("CODCTA")).asString().trimmed().toUpper();
    if (!analiticas.count(codcta))
        throw EErro(QString::fromUtf8("Conta do bem não é analítica ou não foi encontrada"));
    for (int g = 0; g < 4; ++g)
        for (const TCampoDeConta &c : kCamposDoGrupo) {
            const QString coluna = QString::fromLatin1(assets::kContasDosGrupos[g].*c.Coluna);
            if (coluna == u"CODCTA")
                continue;
            const QString conta = TabelaEdicao.fieldByName(coluna).asString().trimmed().toUpper();
            // An account left blank is accepted; only the asset account, tested above, is
            // required.
            if (conta.isEmpty())
                continue;
            const auto it = analiticas.find(conta);
            // The end of the map is tested first, so it->second is read only for an account that
            // was found. A debit account typed as "Depreciação acumulada" of "Reavaliação" is
            // found with "D", differs from 'C' and is refused with the words "de natureza
            // credora"; for "Bem" or "Correção monetária" the nature is 0 and the second test is
            // skipped.
            if (it == analiticas.end() || (c.Natureza && it->second != QChar::fromLatin1(c.Natureza)))
                throw EErro(QString::fromUtf8("A conta %1 de \"%2\" (%3) não é analítica%4 ou não foi encontrada")
                                .arg(conta, QString::fromUtf8(kTitulosDosGrupos[g]), QString::fromUtf8(c.Rotulo).chopped(1),
                                     c.Natureza == 'C'   ? QString::fromUtf8(" de natureza credora")
                                     : c.Natureza == 'D' ? QString::fromUtf8(" de natureza devedora")
                                                         : QString()));
        }
    const QString custo = TabelaEdicao.fieldByName(QString::fromLatin1(assets::kContaDeCustoDaDepreciacao)).asString().trimmed().toUpper();
    if (!custo.isEmpty()) {
        const auto it = analiticas.find(custo);
        if (it == analiticas.end() || it->second != u"D")
            throw EErro(QString::fromUtf8("A conta %1 de \"Custo\" (Custo de depreciação) não é analítica de natureza devedora ou não "
                                          "foi encontrada")
                            .arg(custo));
    }
}

void AbrirEdicaoContabilizacaoAtivo(std::unique_ptr<TSolicitante> solicitante)
{
    // A local, so that it covers the constructor below, which already runs the queries of the
    // lists.
    TAmpulheta ampulheta;
    MostrarForm(new TEdicaoContabilizacaoAtivo(ui::mainWindow(), std::move(solicitante)));
}
