/*
 * Builds the finance page of the options window and holds the helpers in opcoes_sistema that it is
 * made with. Montar turns lists of options, each naming its own table, into bound controls and
 * connects them, so that a click makes the window run its rules. Ajustar enables, disables or
 * hides controls from the current state, finding them by object name across the whole window,
 * including some this page does not build. AplicarNoBanco carries the authorisation options into
 * the database as column permissions. Names in the lists and in the rules have to agree, prefixes
 * edt, cbx and lbl included.
 */
#include "mainwindow/servicos/OpcoesPaginasDoSistema.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/Personalizacao.h"
#include "Repositorio/core/TextoSQL.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "mainwindow/servicos/DBCaixaMarcacao.h"
#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QScrollArea>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <functional>
#include <iterator>
#include <vector>

namespace opcoes_sistema {
const QString kSemEditor = QStringLiteral("Indisponível: o editor desta opção vem com o módulo de contabilidade");

// One shared slot, written by DefinirEditorDeRegraDasOpcoes and read by MontarOpcoes. As a local
// static it is created on first use, so registering an editor during program start does not depend
// on the order of initialisation.
TEditorDeRegraDasOpcoes &EditorDeRegra()
{
    static TEditorDeRegraDasOpcoes editor;
    return editor;
}

QFormLayout *FormularioRolavel(QWidget *pagina)
{
    return qobject_cast<QFormLayout *>(CorpoRolavel(pagina)->layout());
}

// The box is made inside the widget that `layout` lays out, and the result is the form within that
// box, ready for MontarOpcoes. `grupo` may be null when the caller has no use for the box itself.
QFormLayout *Grupo(QFormLayout *layout, const QString &titulo, const QString &nome, QGroupBox **grupo)
{
    QGroupBox *g = GrupoDeOpcoes(layout->parentWidget(), titulo, nome);
    if (grupo)
        *grupo = g;
    return qobject_cast<QFormLayout *>(g->layout());
}


namespace {
// An unknown table name stops the page with an error while it is being built, rather than leaving
// a control with no data behind it.
db::DataSource *fonteDaOpcaoDoSistema(TOpcoesSF &janela, const char *tabela)
{
    if (db::DataSource *fonte = FonteDasOpcoes(janela, QString::fromLatin1(tabela)))
        return fonte;
    throw EErro(QStringLiteral("Tabela de opções desconhecida: ") + QString::fromLatin1(tabela));
}
}

}

// Has to be called before the page is built: MontarOpcoes copies the slot for each rule button, so
// a later editor does not reach buttons already made.
void DefinirEditorDeRegraDasOpcoes(TEditorDeRegraDasOpcoes editor)
{
    opcoes_sistema::EditorDeRegra() = std::move(editor);
}

namespace opcoes_sistema {

// Adds the options to `layout` one by one and returns their controls by column name. An option
// marked Regra then has its row taken apart and put back with a button beside the field.
QHash<QString, QWidget *> MontarOpcoes(TOpcoesSF &janela, QFormLayout *layout, std::span<const TOpcaoDeTabela> opcoes)
{
    QHash<QString, QWidget *> controles;
    for (const TOpcaoDeTabela &o : opcoes) {
        // A span of one field, because neighbouring options may belong to different tables and
        // each call takes a single source.
        const auto feitos = MontarCamposDeOpcoes(layout, fonteDaOpcaoDoSistema(janela, o.Tabela), std::span(&o.Campo, 1));
        for (auto i = feitos.cbegin(); i != feitos.cend(); ++i)
            controles.insert(i.key(), i.value());
        if (!o.Regra)
            continue;
        // A posting rule is changed only through the rule dialog, which checks it; without that
        // dialog the rule is shown and its button says why it does nothing.
        auto *edicao = qobject_cast<TDBEdicao *>(feitos.value(QString::fromUtf8(o.Campo.Coluna)));
        if (!edicao)
            continue;
        // Set before the row is looked up, so the field is closed to typing even when no button
        // can be placed.
        edicao->setReadOnly(true);
        int linha = -1;
        QFormLayout::ItemRole papel;
        layout->getWidgetPosition(edicao, &linha, &papel);
        if (linha < 0)
            continue;
        auto *botao = new QToolButton(layout->parentWidget());
        botao->setObjectName(QStringLiteral("btn") + QString::fromUtf8(o.Campo.Coluna));
        botao->setText(QStringLiteral("..."));
        if (const TEditorDeRegraDasOpcoes editor = EditorDeRegra()) {
            db::DataSource *fonte = fonteDaOpcaoDoSistema(janela, o.Tabela);
            const QString coluna = QString::fromUtf8(o.Campo.Coluna);
            QObject::connect(botao, &QToolButton::clicked, &janela, [&janela, fonte, coluna, editor] {
                ExecutarProtegido(&janela, QStringLiteral("TOpcoesSF.btnRegraClick"), [&] {
                    // The dataset is asked for at the click, not when the page is built, since the
                    // source may have been closed or pointed elsewhere meanwhile.
                    db::Dataset *tabela = fonte ? fonte->dataset() : nullptr;
                    if (!tabela || !tabela->isActive())
                        return;
                    if (editor(tabela->fieldByName(coluna), &janela))
                        janela.AjustarComponente();
                });
            });
        } else {
            botao->setEnabled(false);
            botao->setToolTip(kSemEditor);
        }
        // takeRow detaches the row without deleting its widgets, but hands over the layout items,
        // which must be deleted here. The label is fetched before that, because its item is the
        // way to reach it. removeRow would destroy the field as well.
        const QFormLayout::TakeRowResult tirada = layout->takeRow(linha);
        QWidget *rotulo = tirada.labelItem ? tirada.labelItem->widget() : nullptr;
        delete tirada.labelItem;
        delete tirada.fieldItem;
        // The field takes the spare width and the button its natural size. The row goes back at
        // the same index, which keeps the order on the page, and insertRow takes ownership of
        // `lado`.
        auto *lado = new QHBoxLayout;
        lado->addWidget(edicao, 1);
        lado->addWidget(botao);
        layout->insertRow(linha, rotulo, lado);
    }
    return controles;
}

// clicked and activated are not emitted when code merely sets a value, so loading data or running
// the rules does not start another round. Controls of other kinds are not connected.
void AjustarAoMudar(TOpcoesSF &janela, const QHash<QString, QWidget *> &controles)
{
    for (QWidget *w : controles) {
        if (auto *marca = qobject_cast<QAbstractButton *>(w))
            QObject::connect(marca, &QAbstractButton::clicked, &janela, [&janela] { janela.AjustarComponente(); });
        else if (auto *lista = qobject_cast<TDBListaDeValores *>(w))
            QObject::connect(lista, &QComboBox::activated, &janela, [&janela] { janela.AjustarComponente(); });
    }
}

// Searches the whole window and not one page, which is how the rules reach controls built
// elsewhere. Null when no widget has that name.
QWidget *Controle(const TOpcoesSF &janela, const QString &nome)
{
    return janela.findChild<QWidget *>(nome);
}

bool Marcado(const TOpcoesSF &janela, const QString &coluna)
{
    return CaixaMarcada(Controle(janela, coluna));
}

void Habilitar(const TOpcoesSF &janela, const QString &nome, bool habilitado)
{
    HabilitarOpcao(Controle(janela, nome), habilitado);
}

// For DiaLimiteDaCompetência with the prefix edt this switches edtDiaLimiteDaCompetência and
// lblDiaLimiteDaCompetência, so the caption follows its field.
void HabilitarComRotulo(const TOpcoesSF &janela, const QString &coluna, const QString &prefixo, bool habilitado)
{
    Habilitar(janela, prefixo + coluna, habilitado);
    Habilitar(janela, QStringLiteral("lbl") + coluna, habilitado);
}

// Changes the field in the table, not the check box, and leaves the record in edit state: nothing
// is posted here.
void Desmarcar(db::Dataset &tabela, const QString &coluna)
{
    if (!tabela.isActive())
        return;
    db::Field *f = tabela.findField(coluna);
    // A value that is already N, even as " n ", is left alone, so the record does not go into edit
    // state for nothing.
    if (!f || f->asString().trimmed().toUpper() == u"N")
        return;
    if (tabela.state() != db::DatasetState::Edit && tabela.state() != db::DatasetState::Insert)
        tabela.edit();
    f->setValue(QStringLiteral("N"));
}
}

namespace pagina_financeiro {
using opcoes_sistema::Controle;
using opcoes_sistema::Habilitar;
using opcoes_sistema::Marcado;
using opcoes_sistema::HabilitarComRotulo;

constexpr const char *kCategorias = PesquisaDeOpcao::Categorias;
constexpr const char *kIndices = PesquisaDeOpcao::Indices;
constexpr const char *kAutorizadores = PesquisaDeOpcao::Autorizadores;

constexpr TTipoDeOpcao kMarca = TTipoDeOpcao::Marca;
constexpr TTipoDeOpcao kTexto = TTipoDeOpcao::Texto;
constexpr TTipoDeOpcao kLista = TTipoDeOpcao::Lista;
constexpr TTipoDeOpcao kPesquisa = TTipoDeOpcao::Pesquisa;

// Each line names its table, so one box can mix PEMPRESA and PARFN. The true at the end of
// CtbDescDup marks a posting rule: its field becomes read-only with a button beside it.
const TOpcaoDeTabela kDescontoDeDuplicata[] = {
    {"PEMPRESA", {"CtbDescDup", "Contabilização para duplicata descontada:", kTexto}, true},
    {"PEMPRESA", {"CatCustoDescDup", "Categoria para custo:", kPesquisa, nullptr, kCategorias, "CONTAEV"}},
    {"PEMPRESA", {"CatEstornoDesconto", "Categoria para valor original estornado de duplicata descontada:", kPesquisa, nullptr,
                  kCategorias, "CONTAEV"}},
    {"PARFN", {"CatOutrosDescDup", "Categoria para tarifa bancária:", kPesquisa, nullptr, kCategorias, "CONTAEV"}},
    {"PARFN", {"CatTaxaFinanceiraDescDup", "Categoria para taxa financeira:", kPesquisa, nullptr, kCategorias, "CONTAEV"}},
};

const TOpcaoDeTabela kFinanceiro[] = {
    {"PARFN", {"CMPEXTCHQ", "Usar campos extras para cheque"}},
    {"PARFN", {"ALTDATLAN", "Alterar data de lançamento na conciliação"}},
    {"PEMPRESA", {"LANCARBCO", "Lançamento bancário automático", kLista, "Não=N;Sim=S;Obrigatório=O"}},
    {"PARFN", {"UsarCCVincCat", "Usar Centro de Custo vinculado a Categoria"}},
    {"PEMPRESA", {"Taxa", "Taxa padrão", kTexto}},
    {"PEMPRESA", {"Indice", "Índice padrão", kPesquisa, nullptr, kIndices, "A04_CODMOE"}},
    {"PEMPRESA", {"UsarAutorizacaoPgto", "Exigir autorização para pagamentos"}},
    {"PEMPRESA", {"RoleSemPermissaoAutorizar", "=> Excluir o grupo:", kTexto}},
    {"PEMPRESA", {"UsarSaldoPorCentroCusto", "Calcular saldo para Centro de Custo"}},
    {"PEMPRESA", {"DataFechamentoBanco", "Data de fechamento da movimentação bancária", TTipoDeOpcao::Data}},
    {"PEMPRESA", {"UsarTransfEntreCentroCusto", "Usar transferência entre classificações (Centro de Custo e Categoria)"}},
    {"PARFN", {"ChequeEmitido", "Cheques serão emitidos pelo sistema"}},
    {"PARFN", {"UsarValorPrevisão", "Digitar data e valor da previsão de quitação"}},
    {"PARFN", {"CalcularPIS", "Calcular base de cálculo do PIS e COFINS"}},
    {"PARFN", {"AutorizadorDespesas", "Autorizador retenções de tributos das notas de serviço", kPesquisa, nullptr,
               kAutorizadores, "numero"}},
    {"PARFN", {"UsarFormaDeQuitação", "Usar forma de quitação"}},
    {"PARFN", {"UsarAdiantamento", "Usar adiantamento"}},
    {"PARFN", {"NãoPermitirEstornoQuitaçãoNaEd", "Não permitir estorno da quitação na edição"}},
    {"PARFN", {"DiaLimiteDaCompetência", "Dia limite:", kTexto}},
    {"PARFN", {"UsarFaturamentoTerceirizado", "Utilizar faturamento de contratações terceirizadas"}},
};

const TOpcaoDeTabela kCategoriaNaQuitacaoRC[] = {
    {"PARFN", {"CatQuiDescontoRC", "Descontos:", kPesquisa, nullptr, kCategorias, "CONTAEV"}},
    {"PARFN", {"CatQuiAcrescimoRC", "Acréscimos:", kPesquisa, nullptr, kCategorias, "CONTAEV"}},
    {"PARFN", {"CatQuiOutrosRC", "Outros:", kPesquisa, nullptr, kCategorias, "CONTAEV"}},
};
const TOpcaoDeTabela kCategoriaNaQuitacaoPG[] = {
    {"PARFN", {"CatQuiDescontoPG", "Descontos:", kPesquisa, nullptr, kCategorias, "CONTAEV"}},
    {"PARFN", {"CatQuiAcrescimoPG", "Acréscimos:", kPesquisa, nullptr, kCategorias, "CONTAEV"}},
    {"PARFN", {"CatQuiOutrosPG", "Outros:", kPesquisa, nullptr, kCategorias, "CONTAEV"}},
};

// Some captions run on from one row to the next: GerenciarClientesEmAtraso, DiasMaiorAtraso and
// NumeroDocsAtraso read as a single sentence, so they have to stay together and in this order.
const TOpcaoDeTabela kFinanceiroFinal[] = {
    {"PARFN", {"NumeraçãoDerivada", "Numeração derivada no faturamento de contas a receber:"}},
    {"PARFN", {"UsarCategoriaPorItem", "Definir obrigatoriamente categoria no item"}},
    {"PARFN", {"UsarDataDeCompetência", "Usar data de competência:", kLista, "Não=N;Sim=S;Livre=L"}},
    {"PARFN", {"RateioObrigatorio", "Rateio obrigatório por centro de custo"}},
    {"PARFN", {"GerenciarClientesEmAtraso", "Gerenciar clientes em atraso permitindo"}},
    {"PARFN", {"DiasMaiorAtraso", "dias úteis de atraso e", kTexto}},
    {"PARFN", {"NumeroDocsAtraso", "documentos", kTexto}},
    {"PARFN", {"UsarPrevisão", "Previsões", kLista, "Não usar=N;Geral=S;Apenas a Pagar=P;Apenas a Receber=R"}},
    {"PARFN", {"NaoInicializaDataemi", "Não inicializar data de emissão"}},
    {"PARFN", {"PercentualMximoaDeAcrescimos", "Acréscimo/Desconto/Outros permitido:", kTexto}},
    {"PARFN", {"LimTolMaximoDeAcrescimos", "para documentos a quitar de até:", kTexto}},
    {"PARFN", {"ValorMaximoDeAcrescimos",
               "Valor máximo de acrésimo/desconto/outros para documentos de quitação superiores:", kTexto}},
    {"PARFN", {"UsarLimiteMaximoDeAcrescimos", "Usar limite máximo para acrésimos, descontos e outros na quitação"}},
    {"PARFN", {"UsarParcelaRenegociadaDescontoContratual", "Usar parcela renegociada para clientes com desconto contratrual"}},
    {"PEMPRESA", {"PrazoMinimoVencimentos", "Prazo mínimo de vencimentos:", kTexto}},
    {"PEMPRESA", {"ExigirFormaDePagamentoZRB", "Exigir forma de pagamento"}},
    {"PEMPRESA", {"ArmazenarImagensEmDisco", "Armazenar imagens de documentos em disco"}},
};
// A list of its own because Ajustar shows or hides both folders at once through their box.
const TOpcaoDeTabela kPastasDasImagens[] = {
    {"PEMPRESA", {"CaminhoBackupImagens", "Pasta backup das imagens", kTexto}},
    {"PEMPRESA", {"CaminhoPadraoImagens", "Pasta padrão das imagens", kTexto}},
};
const TOpcaoDeTabela kVinculoComImagem[] = {
    {"PEMPRESA", {"ObrigaInformarVinculoComImagem", "Obrigatório vincular imagem nos lançamentos"}},
};

class TPaginaDeOpcoesFinanceiro : public TPaginaDeOpcoes {
public:
    QString Titulo() const override { return QStringLiteral("Financeiro"); }
    QString Nome() const override { return QStringLiteral("tbsSistema"); }

    void Montar(TOpcoesSF &janela, QWidget *pagina) override
    {
        QFormLayout *f = opcoes_sistema::FormularioRolavel(pagina);
        QHash<QString, QWidget *> c;
        auto juntar = [&c](const QHash<QString, QWidget *> &feitos) { c.insert(feitos); };
        juntar(opcoes_sistema::MontarOpcoes(
            janela, opcoes_sistema::Grupo(f, QStringLiteral("Desconto de duplicata"), QStringLiteral("grpDescontoDuplicata")),
            kDescontoDeDuplicata));
        juntar(opcoes_sistema::MontarOpcoes(janela, f, kFinanceiro));
        auto [rc, pg] = GrupoDeDuasColunas(f->parentWidget(), QStringLiteral("Categoria na quitação"),
                                                           QStringLiteral("grpCategoriaNaQuitacao"), QStringLiteral("Receitas"),
                                                           QStringLiteral("Despesas"));
        juntar(opcoes_sistema::MontarOpcoes(janela, rc, kCategoriaNaQuitacaoRC));
        juntar(opcoes_sistema::MontarOpcoes(janela, pg, kCategoriaNaQuitacaoPG));
        juntar(opcoes_sistema::MontarOpcoes(janela, f, kFinanceiroFinal));
        QGroupBox *pastas = nullptr;
        juntar(opcoes_sistema::MontarOpcoes(
            janela, opcoes_sistema::Grupo(f, QString(), QStringLiteral("grpPastasDasImagens"), &pastas), kPastasDasImagens));
        juntar(opcoes_sistema::MontarOpcoes(janela, f, kVinculoComImagem));
        // The control is created and bound either way; the setting just decides whether it is
        // seen.
        if (QWidget *forma = c.value(QStringLiteral("ExigirFormaDePagamentoZRB")))
            forma->setVisible(PersonalizacaoCliente(17));

        // The clicks that change a dependent option, before the rules run.
        auto aoDesmarcar = [&janela, &c](const char *coluna, std::function<void()> acao) {
            // `c` is used only while connecting; the handler keeps just the button and the action,
            // so it does not depend on this method's locals. A column without a button is skipped.
            if (auto *marca = qobject_cast<QAbstractButton *>(c.value(QString::fromUtf8(coluna))))
                QObject::connect(marca, &QAbstractButton::clicked, &janela, [marca, acao = std::move(acao)] {
                    // clicked arrives after the box has changed, so unchecked here means it was
                    // just unticked.
                    if (!marca->isChecked())
                        acao();
                });
        };
        // Has to be connected before AjustarAoMudar, as Qt calls handlers in the order they were
        // connected. Unticking UsarCCVincCat first writes N to RateioObrigatorio, and then the
        // rules disable its box.
        aoDesmarcar("UsarCCVincCat", [&janela] { opcoes_sistema::Desmarcar(janela.tblParFN, QStringLiteral("RateioObrigatorio")); });
        aoDesmarcar("ArmazenarImagensEmDisco", [&janela] {
            opcoes_sistema::Desmarcar(janela.tblPEmpresa, QStringLiteral("ObrigaInformarVinculoComImagem"));
        });
        opcoes_sistema::AjustarAoMudar(janela, c);
        // The workstation's note number follows the stock page's flag, wherever it is changed. Only
        // a field's own change: the whole row also changes while the window is destroyed.
        janela.dtsParFN.onDataChange.chain([&janela](db::DataSource &, db::Field *campo) {
            // That flag is not among the controls in `c`, so the table's own event is how this
            // page hears of it. campo is null when the whole row changes.
            if (campo && campo->fieldName().compare(QLatin1String("GravarNumeracaoNFPorEstacao"), Qt::CaseInsensitive) == 0)
                janela.AjustarComponente();
        });
    }

    void Ajustar(TOpcoesSF &janela) override
    {
        const bool autorizacao = Marcado(janela, QStringLiteral("UsarAutorizacaoPgto"));
        HabilitarComRotulo(janela, QStringLiteral("RoleSemPermissaoAutorizar"), QStringLiteral("edt"), autorizacao);
        HabilitarComRotulo(janela, QStringLiteral("AutorizadorDespesas"), QStringLiteral("cbx"), autorizacao);
        Habilitar(janela, QStringLiteral("RateioObrigatorio"), Marcado(janela, QStringLiteral("UsarCCVincCat")));
        if (QWidget *pastas = Controle(janela, QStringLiteral("grpPastasDasImagens")))
            pastas->setVisible(Marcado(janela, QStringLiteral("ArmazenarImagensEmDisco")));
        auto *competencia = qobject_cast<TDBListaDeValores *>(Controle(janela, QStringLiteral("cbxUsarDataDeCompetência")));
        // The limit day is off only for the code L: "Sim=S" and "Não=N" leave it on, and so does a
        // missing list.
        HabilitarComRotulo(janela, QStringLiteral("DiaLimiteDaCompetência"), QStringLiteral("edt"),
                           !competencia || competencia->CodigoAtual() != u"L");
        // The flag is read from the table and not from its check box, so the rule does not need
        // the stock page to be built. S turns the number off; other values leave it on.
        if (janela.speNumeroNotaFiscal && janela.tblParFN.isActive())
            if (db::Field *f = janela.tblParFN.findField(QStringLiteral("GravarNumeracaoNFPorEstacao")))
                janela.speNumeroNotaFiscal->setEnabled(f->asString().trimmed().toUpper() != u"S");
        // Without the accounting integration there is nothing to post a discounted bill to.
        auto *integrada = qobject_cast<TDBListaDeValores *>(Controle(janela, QStringLiteral("cbxCtbIntegradaFin")));
        // True only when the list exists and holds a code other than N; a missing list or an empty
        // code counts as no integration.
        const bool contabiliza = integrada && !integrada->CodigoAtual().isEmpty() && integrada->CodigoAtual() != u"N";
        HabilitarComRotulo(janela, QStringLiteral("CtbDescDup"), QStringLiteral("edt"), contabiliza);
    }

    // Members of the role may change authorisation states only through the authorisation
    // windows while authorisation is required.
    void AplicarNoBanco(TOpcoesSF &janela) override
    {
        if (!janela.tblPEmpresa.isActive())
            return;
        // A column the table lacks counts as off, and so does a value other than S. Case and
        // surrounding spaces do not matter.
        auto flag = [&janela](const char *coluna) {
            db::Field *f = janela.tblPEmpresa.findField(QString::fromUtf8(coluna));
            return f && f->asString().trimmed().toUpper() == u"S";
        };
        db::Field *papel = janela.tblPEmpresa.findField(QStringLiteral("RoleSemPermissaoAutorizar"));
        const QString grupo = papel ? papel->asString().trimmed() : QString();
        if (grupo.isEmpty())
            return;
        const bool pagamento = flag("UsarAutorizacaoPgto");
        // Purchase authorisation counts only together with payment authorisation. Both on gives
        // DENY twice; payment alone gives DENY on DOCPAG and GRANT on MAPCOTIT; payment off gives
        // GRANT on both, whatever the purchase flag says.
        const bool compra = pagamento && flag("UsarAutorizacaoCompra");
        // The role is an identifier and cannot be sent as a statement parameter, so it is quoted
        // into the text.
        const QString quem = QuotarIdentificador(grupo);
        // GRANT is run when the option is off because it lifts a DENY set earlier. The permission
        // covers the one column, not the whole table.
        ConexaoDosParametros().execute((pagamento ? QStringLiteral("DENY") : QStringLiteral("GRANT"))
                                     + QStringLiteral(" UPDATE ON DOCPAG (SITAUTQUI) TO ") + quem);
        ConexaoDosParametros().execute((compra ? QStringLiteral("DENY") : QStringLiteral("GRANT"))
                                     + QStringLiteral(" UPDATE ON MAPCOTIT (SITAUT) TO ") + quem);
    }

};
}

std::unique_ptr<TPaginaDeOpcoes> CriarPaginaFinanceiro()
{
    return std::make_unique<pagina_financeiro::TPaginaDeOpcoesFinanceiro>();
}

// Gives the same seven lists that Montar builds, joined in page order; a list added there has to
// be added here too.
std::span<const TOpcaoDeTabela> OpcoesDoFinanceiro()
{
    // Static because the span only points at the elements: a plain local vector would be gone by
    // the time the caller reads it. The lists are joined once, on the first call.
    static const std::vector<TOpcaoDeTabela> todas =
        opcoes_sistema::JuntarOpcoes(pagina_financeiro::kDescontoDeDuplicata, pagina_financeiro::kFinanceiro, pagina_financeiro::kCategoriaNaQuitacaoRC, pagina_financeiro::kCategoriaNaQuitacaoPG, pagina_financeiro::kFinanceiroFinal,
                     pagina_financeiro::kPastasDasImagens, pagina_financeiro::kVinculoComImagem);
    return todas;
}
