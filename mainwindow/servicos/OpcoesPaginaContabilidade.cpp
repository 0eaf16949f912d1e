/*
 * Builds the "Contabilidade" options page from constant tables of settings and keeps dependent
 * controls consistent. Montar creates the controls, the button that opens the templates window and
 * the handlers that make cost centre and SCP exclude each other; it also records whether a chart
 * of accounts exists. Ajustar then derives from the current values which controls are enabled.
 * OpcoesDaContabilidade joins the same tables into one list for other callers.
 */
#include "mainwindow/servicos/OpcoesPaginasDoSistema.h"

#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "mainwindow/servicos/HistoricoFinanceiro.h"
#include "mainwindow/servicos/OpcoesSF.h"
#include "platform/ui/Modal.h"
#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"

#include <QAbstractButton>
#include <QFormLayout>
#include <QPushButton>
#include <QWidget>

namespace pagina_contabilidade {
using opcoes_sistema::Controle;
using opcoes_sistema::Habilitar;
using opcoes_sistema::HabilitarComRotulo;
using opcoes_sistema::Marcado;

constexpr TTipoDeOpcao kData = TTipoDeOpcao::Data;
constexpr TTipoDeOpcao kTexto = TTipoDeOpcao::Texto;
constexpr TTipoDeOpcao kLista = TTipoDeOpcao::Lista;

// "PermitirLctoContabil" is shown inverted: its caption speaks of locking while the column speaks
// of permitting, so a ticked box stands for entries not permitted. In the list rows each item is a
// caption, an equals sign and the stored code, so "Contabilizar=S" shows "Contabilizar" and stores
// "S"; Ajustar compares against these codes.
const TOpcaoDeTabela kContabilidade[] = {
    {"PEMPRESA", {"DataIniLctoContabil", "Permitir lançamentos entre", kData}},
    {"PEMPRESA", {"DataFinLctoContabil", "e", kData}},
    {"PEMPRESA", {"DataSaldoContabil", "Data dos saldos", kData}},
    {"PEMPRESA", {"PermitirLctoContabil", "Travar lançamentos", TTipoDeOpcao::MarcaInvertida}},
    {"PEMPRESA", {"UsarCadastroNaCtb", "Usar lançamento vinculado ao cadastro"}},
    {"PEMPRESA", {"UsarCentroDeCustoNaCtb", "Vincular lançamento a Centro de Custo"}},
    {"PEMPRESA", {"UsarFilialNaCtb", "Usar lançamento vinculado a filial"}},
    {"PEMPRESA", {"LctoContabilEmEdicao", "Lançamento em edição:", kTexto}},
    {"PEMPRESA", {"CtbIntegradaFin", "Contabilização automática em todos os módulos", kLista,
                  "Não contabilizar=N;Contabilizar=S;Contabilizar obrigatoriamente=O"}},
    {"PARFN", {"ContabilizarCMV", "Contabilizar custo de mercadoria vendida"}},
    {"PARFN", {"DataContabilProvEntrada", "Data base para o provisionamento de entradas", kLista, "Emissão=Emi;Entrada=Ent"}},
    {"PARFN", {"ContabilDespesaSaidaConsumo", "Consumo: contabilizar despesas na saída"}},
    {"PARFN", {"ContabilizarPorCompetência", "Contabilizar as provisões por data de competência"}},
    {"PARFN", {"NãoContabilizarSimplesRemessa", "Não contabilizar provisão financeira na simples remessa"}},
    {"PARFN", {"DatFecContabil", "Data de fechamento", kData}},
    {"PARFN", {"ContabilizarPISCOFINS", "Contabilizar PIS e COFINS nas entradas e saídas de mercadorias"}},
    {"PARFN", {"ContabilizarRetençãoFornecedor",
               "Contratação de serviços: transitar impostos retidos na conta do fornecedor"}},
};
const TOpcaoDeTabela kQuitacaoRC[] = {
    {"PEMPRESA", {"CtbDescontosRC", "Descontos:", kTexto}, true},
    {"PEMPRESA", {"CtbAcrescimosRC", "Acréscimos:", kTexto}, true},
    {"PEMPRESA", {"CtbOutrosRC", "Outros:", kTexto}, true},
};
const TOpcaoDeTabela kQuitacaoPG[] = {
    {"PEMPRESA", {"CtbDescontosPG", "Descontos:", kTexto}, true},
    {"PEMPRESA", {"CtbAcrescimosPG", "Acréscimos:", kTexto}, true},
    {"PEMPRESA", {"CtbOutrosPG", "Outros:", kTexto}, true},
};
const TOpcaoDeTabela kPadroesProvisao[] = {
    {"PARFN", {"CodctaPadraoCliente", "Clientes:", kTexto}, true},
    {"PARFN", {"CodctaPadraoFornecedor", "Fornecedores:", kTexto}, true},
};
const TOpcaoDeTabela kPadroesAdiantamento[] = {
    {"PARFN", {"CodctaPadraoClienteAdiantamento", "Clientes:", kTexto}, true},
    {"PARFN", {"CodctaPadraoFornecedoresAdiantamento", "Fornecedores:", kTexto}, true},
};
// Kept apart from kContabilidade because it is mounted after the two group boxes.
const TOpcaoDeTabela kSCP[] = {
    {"PEMPRESA", {"UsarSCPNaCtb", "Vincular lançamento a SCP"}},
};

// Whether a chart of accounts exists: then its opening balances are dated already.
bool existePlanoDeContas()
{
    if (!ModuloDados)
        return false;
    db::Dataset contagem;
    contagem.setConnection(&ModuloDados->Empresa);
    contagem.setLockType(db::LockType::ReadOnly);
    contagem.setSql(QStringLiteral("select count(*) as Nr from Lcba1Hdr"));
    try {
        contagem.open();
    } catch (const std::exception &) {
        // The charts come with the accounting module: none yet.
        return false;
    }
    // A count without grouping returns one row even for an empty table, so the first field can be
    // read without testing for the end: 0 gives false, 3 gives true.
    return contagem.field(0).asInteger() > 0;
}

class TPaginaDeOpcoesContabilidade : public TPaginaDeOpcoes {
public:
    QString Titulo() const override { return QStringLiteral("Contabilidade"); }
    QString Nome() const override { return QStringLiteral("tbsContabilidade"); }

    void Montar(TOpcoesSF &janela, QWidget *pagina) override
    {
        QFormLayout *f = opcoes_sistema::FormularioRolavel(pagina);
        QHash<QString, QWidget *> c = opcoes_sistema::MontarOpcoes(janela, f, kContabilidade);
        auto [rc, pg] = GrupoDeDuasColunas(f->parentWidget(), QStringLiteral("Contabilização na quitação"),
                                                           QStringLiteral("grpContabilizacaoNaQuitacao"),
                                                           QStringLiteral("Receitas"), QStringLiteral("Despesas"));
        // The controls of these four tables are left out of the map c; Ajustar reads none of them
        // to decide what is enabled.
        opcoes_sistema::MontarOpcoes(janela, rc, kQuitacaoRC);
        opcoes_sistema::MontarOpcoes(janela, pg, kQuitacaoPG);
        auto [provisao, adiantamento] = GrupoDeDuasColunas(
            f->parentWidget(), QStringLiteral("Padrões a serem usados no cadastro de pessoas"), QStringLiteral("grpPadroesPessoas"),
            QStringLiteral("Provisão"), QStringLiteral("Adiantamento"));
        opcoes_sistema::MontarOpcoes(janela, provisao, kPadroesProvisao);
        opcoes_sistema::MontarOpcoes(janela, adiantamento, kPadroesAdiantamento);
        // Merged into the map because the exclusion loop below looks up "UsarSCPNaCtb" there.
        // Without the merge the lookup would give null, the cast would fail and the SCP box would
        // get no handler.
        c.insert(opcoes_sistema::MontarOpcoes(janela, f, kSCP));
        auto *historicos = new QPushButton(QStringLiteral("Históricos..."), f->parentWidget());
        historicos->setObjectName(QStringLiteral("btnHistoricos"));
        f->addRow(historicos);
        TOpcoesSF *opcoes = &janela;
        // The button is both sender and context, so the connection ends with it.
        QObject::connect(historicos, &QPushButton::clicked, historicos,
                         Protegido(historicos, QStringLiteral("TOpcoesSF::btnHistoricosClick"), [opcoes] {
                             THistoricoFinanceiro historicos(*opcoes);
                             ui::runModal(&historicos);
                         }));
        // Asked once while the page is built and kept, so that Ajustar, which runs on changes,
        // does not query the database each time.
        temPlano_ = existePlanoDeContas();

        // The entry goes either to a cost centre or to an SCP, never to both.
        for (auto [coluna, outra] : {std::pair{"UsarCentroDeCustoNaCtb", "UsarSCPNaCtb"}, {"UsarSCPNaCtb", "UsarCentroDeCustoNaCtb"}})
            if (auto *marca = qobject_cast<QAbstractButton *>(c.value(QString::fromLatin1(coluna))))
                QObject::connect(marca, &QAbstractButton::clicked, &janela, [&janela, marca, outra] {
                    // Ticking one box clears the other's column; unticking does nothing more,
                    // since having neither is allowed. Qt emits clicked for user action and not
                    // for setChecked, so a box updated from the data does not set off its own
                    // handler.
                    if (marca->isChecked())
                        opcoes_sistema::Desmarcar(janela.tblPEmpresa, QString::fromLatin1(outra));
                });
        opcoes_sistema::AjustarAoMudar(janela, c);
    }

    void Ajustar(TOpcoesSF &janela) override
    {
        // The box is the inverted one, so ticked means locked, and the two dates of the permitted
        // period are then disabled.
        const bool travado = Marcado(janela, QStringLiteral("PermitirLctoContabil"));
        HabilitarComRotulo(janela, QStringLiteral("DataIniLctoContabil"), QStringLiteral("edt"), !travado);
        HabilitarComRotulo(janela, QStringLiteral("DataFinLctoContabil"), QStringLiteral("edt"), !travado);
        // Once a chart exists its opening balances already carry this date, so it can no longer be
        // changed here.
        HabilitarComRotulo(janela, QStringLiteral("DataSaldoContabil"), QStringLiteral("edt"), !temPlano_);

        // Each box is disabled by the other: with cost centre ticked and SCP clear, SCP is
        // disabled and cost centre stays enabled, so the user can untick it to choose again.
        const bool centro = Marcado(janela, QStringLiteral("UsarCentroDeCustoNaCtb"));
        const bool scp = Marcado(janela, QStringLiteral("UsarSCPNaCtb"));
        Habilitar(janela, QStringLiteral("UsarSCPNaCtb"), !centro);
        Habilitar(janela, QStringLiteral("UsarCentroDeCustoNaCtb"), !scp);

        // List controls are found by "cbx" plus the column name, unlike the tick boxes, which go
        // by the column alone. A missing control, an empty code or "N" counts as no posting; "S"
        // and "O" both enable the settlement accounts.
        auto *integrada = qobject_cast<TDBListaDeValores *>(Controle(janela, QStringLiteral("cbxCtbIntegradaFin")));
        const bool contabiliza = integrada && !integrada->CodigoAtual().isEmpty() && integrada->CodigoAtual() != u"N";
        Habilitar(janela, QStringLiteral("grpContabilizacaoNaQuitacao"), contabiliza);
        // The templates are edited on the company's parameter row.
        Habilitar(janela, QStringLiteral("btnHistoricos"), janela.tblPEmpresa.isActive());

        // This list is in none of the page's own tables, so it is sought through the window. If it
        // is not found, the code is empty and is treated like "N".
        auto *competencia = qobject_cast<TDBListaDeValores *>(Controle(janela, QStringLiteral("cbxUsarDataDeCompetência")));
        const QString usar = competencia ? competencia->CodigoAtual() : QString();
        const bool porCompetencia = !usar.isEmpty() && usar != u"N";
        Habilitar(janela, QStringLiteral("ContabilizarPorCompetência"), porCompetencia);
        // The base date for entries is disabled only when both conditions hold. With code "S" and
        // the accrual box ticked it is disabled; with code "N" a tick left in that box is ignored
        // and the date stays available.
        HabilitarComRotulo(janela, QStringLiteral("DataContabilProvEntrada"), QStringLiteral("cbx"),
                           !(porCompetencia && Marcado(janela, QStringLiteral("ContabilizarPorCompetência"))));
    }

private:
    // Set by Montar and read by Ajustar.
    bool temPlano_ = false;
};
}

std::unique_ptr<TPaginaDeOpcoes> CriarPaginaContabilidade()
{
    return std::make_unique<pagina_contabilidade::TPaginaDeOpcoesContabilidade>();
}

std::span<const TOpcaoDeTabela> OpcoesDaContabilidade()
{
    using namespace pagina_contabilidade;
    // Joined on the first call and kept for the rest of the program, so the returned span stays
    // valid. A table newly mounted in Montar must be added here as well, or its settings will be
    // absent from the list.
    static const std::vector<TOpcaoDeTabela> todas =
        opcoes_sistema::JuntarOpcoes(kContabilidade, kQuitacaoRC, kQuitacaoPG, kPadroesProvisao, kPadroesAdiantamento, kSCP);
    return todas;
}
