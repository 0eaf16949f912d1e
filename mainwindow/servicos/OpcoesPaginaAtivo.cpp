/*
 * Describes the "Ativo" options page as one constant table: each row names the database table that
 * holds the value, its column, its caption and, where needed, the kind of control. Montar builds
 * the controls from that table, and OpcoesDoAtivo hands out the same rows, so a setting added
 * there reaches both the page and the callers of the list.
 */
#include "mainwindow/servicos/OpcoesPaginasDoSistema.h"

#include <QFormLayout>
#include <QWidget>

namespace pagina_ativo {
constexpr const char *kContas = PesquisaDeOpcao::Contas;
constexpr TTipoDeOpcao kPesquisa = TTipoDeOpcao::Pesquisa;

// The two PARFN rows give only a column and a caption, so their other members keep the struct's
// defaults. The accents belong to the column names and must stay as written.
const TOpcaoDeTabela kAtivo[] = {
    {"PEMPRESA", {"DataSaldoAtivo", "Mês de fechamento", TTipoDeOpcao::Data}},
    {"PEMPRESA", {"IndiceCorrecaoAtivo", "Índice para correção", kPesquisa, nullptr,
                  PesquisaDeOpcao::Indices, "A04_CODMOE"}},
    {"PEMPRESA", {"CTAGANHO", "Conta para ganho de capital", kPesquisa, nullptr, kContas, "a01_codcta"}},
    {"PEMPRESA", {"CTAPERDA", "Conta para perda de capital", kPesquisa, nullptr, kContas, "a01_codcta"}},
    {"PEMPRESA", {"CTAPERRV", "Conta para perda de capital na reavaliação", kPesquisa, nullptr, kContas, "a01_codcta"}},
    {"PEMPRESA", {"CTAPERIC", "Conta para perda de capital na diferença de IPC", kPesquisa, nullptr, kContas, "a01_codcta"}},
    {"PEMPRESA", {"CTAPERIR", "Conta para perda de capital na diferença de IPC da reavaliação", kPesquisa, nullptr, kContas,
                  "a01_codcta"}},
    {"PEMPRESA", {"CTAPLREA", "Conta para patrimônio líquido - Reserva de reavaliação", kPesquisa, nullptr, kContas,
                  "a01_codcta"}},
    {"PEMPRESA", {"MêsContabilizaçãoAtivo", "Mês contabilizado", TTipoDeOpcao::Data}},
    {"PARFN", {"ContabilizarAquisiçãoNoAtivo", "Contabilizar aquisições"}},
    {"PARFN", {"ContabilizarAdiçãoNoAtivo", "Contabilizar adições"}},
};

class TPaginaDeOpcoesAtivo : public TPaginaDeOpcoes {
public:
    QString Titulo() const override { return QStringLiteral("Ativo"); }
    QString Nome() const override { return QStringLiteral("tbsAtivo"); }
    void Montar(TOpcoesSF &janela, QWidget *pagina) override
    {
        opcoes_sistema::MontarOpcoes(janela, opcoes_sistema::FormularioRolavel(pagina), kAtivo);
    }
};
}

std::unique_ptr<TPaginaDeOpcoes> CriarPaginaAtivo()
{
    return std::make_unique<pagina_ativo::TPaginaDeOpcoesAtivo>();
}

// The span views the constant array without copying it; the array has static storage, so the view
// stays valid after the call.
std::span<const TOpcaoDeTabela> OpcoesDoAtivo()
{
    return pagina_ativo::kAtivo;
}
