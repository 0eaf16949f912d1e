#include "mainwindow/servicos/AcoesGenericas.h"

#include "Repositorio/core/Log.h"
#include "Repositorio/forms/consulta/ConsultaTabela.h"
#include "Repositorio/forms/grade/EdicaoTabelaEmGrid.h"
#include "Repositorio/reports/ListagemGenerica.h"
#include "mainwindow/servicos/MDConsultas.h"
#include "mainwindow/servicos/Menu.h"

#include <QHash>
#include <vector>

namespace {

QString texto(const char *s)
{
    return QString::fromUtf8(s);
}

} // namespace

const TAcaoGenericaDoMenu *AcaoGenericaDoItem(const QString &nome)
{
    const TItemDeMenu *item = LocalizarItemDoMenu(nome);
    return item ? AcaoGenericaDaLinha(TIdDoItem{int(item - ItensDoMenu().data())}) : nullptr;
}

TInstrucaoDoItem MontarInstrucaoDaAcaoGenerica(const TAcaoGenericaDoMenu &acao, const QString &condicao,
                                               const QVariantMap &parametrosDaCondicao, int numeroDoPlano)
{
    TInstrucaoDoItem r;
    r.Sql = texto(acao.Instrucao);
    if (acao.PlanoEmVigor) {
        r.Sql += QStringLiteral(":NumeroDoPlanoEmVigor");
        r.Parametros.insert(QStringLiteral("NumeroDoPlanoEmVigor"), numeroDoPlano);
    }
    if (!condicao.trimmed().isEmpty()) {
        r.Sql += QStringLiteral(" where ") + condicao;
        r.Parametros.insert(parametrosDaCondicao);
    }
    r.Sql += texto(acao.Cauda);
    return r;
}

TInstrucaoDoItem InstrucaoDaAcaoGenerica(const TAcaoGenericaDoMenu &acao)
{
    QString condicao;
    QVariantMap parametros;
    if (*acao.ColunaRestrita) {
        TListaRestricao lista;
        const TRestricaoSQL restricao = MontarRestricaoOperador(lista, QString(), texto(acao.ColunaRestrita), acao.TipoDeRestricao);
        condicao = restricao.Condicao;
        for (const auto &[nome, valor] : restricao.Parametros)
            parametros.insert(nome, valor);
    }
    // With no chart in force the number is 0, and so is the lookup module's absence.
    const int plano = acao.PlanoEmVigor && MDConsultas ? MDConsultas->ObterNUMPLC() : 0;
    return MontarInstrucaoDaAcaoGenerica(acao, condicao, parametros, plano);
}

void ExecutarAcaoGenerica(const TAcaoGenericaDoMenu &acao)
{
    switch (acao.Tipo) {
    case TTipoDeAcaoGenerica::ConsultaSQL: {
        const TInstrucaoDoItem i = InstrucaoDaAcaoGenerica(acao);
        AbrirConsultaSQL(texto(acao.Titulo), i.Sql, i.Parametros);
        break;
    }
    case TTipoDeAcaoGenerica::ListaBase: {
        const TInstrucaoDoItem i = InstrucaoDaAcaoGenerica(acao);
        MostrarListaBase(texto(acao.Titulo), i.Sql, acao.TextoFTO, i.Parametros);
        break;
    }
    case TTipoDeAcaoGenerica::GradeMostrar: {
        TEdicaoTabelaEmGrid &edicao = ObterEdicaoTabelaEmGrid();
        edicao.Encerrar();
        edicao.Campos = texto(acao.CamposDaGrade);
        edicao.CamposSomenteLeitura = texto(acao.CamposSomenteLeitura);
        edicao.Mostrar(texto(acao.Tabela), texto(acao.Titulo));
        break;
    }
    case TTipoDeAcaoGenerica::GradeConsultar: {
        TEdicaoTabelaEmGrid &edicao = ObterEdicaoTabelaEmGrid();
        edicao.Encerrar();
        edicao.Consulta = texto(acao.SQLDaGrade);
        edicao.Consultar(texto(acao.Titulo));
        break;
    }
    case TTipoDeAcaoGenerica::DocFinanceiro:
    case TTipoDeAcaoGenerica::SituacaoDocFinanceiro:
        LevantarErro(QStringLiteral("O item %1 abre um documento financeiro, que o seu módulo registra").arg(texto(acao.Item)));
    }
}

namespace {

// The menu rows that run a browse, listing or grid action, found once: every module's
// registration walks them, and the menu table has thousands of rows. Never destroyed.
struct TLinhaGenerica {
    int indice;
    QString modulo;
    QString chaveDoModulo; // case-folded, as a registration's module is compared
    const TAcaoGenericaDoMenu *acao;
};

const std::vector<TLinhaGenerica> &linhasGenericas()
{
    static const std::vector<TLinhaGenerica> &linhas = *new std::vector<TLinhaGenerica>([] {
        std::vector<TLinhaGenerica> r;
        const auto itens = ItensDoMenu();
        for (std::size_t i = 0; i < itens.size(); ++i) {
            const TAcaoGenericaDoMenu *acao = AcaoGenericaDaLinha(TIdDoItem{int(i)});
            if (!acao || *acao->Aguarda || acao->Tipo == TTipoDeAcaoGenerica::DocFinanceiro
                || acao->Tipo == TTipoDeAcaoGenerica::SituacaoDocFinanceiro)
                continue;
            const QString modulo = texto(itens[i].Modulo);
            r.push_back({int(i), modulo, ChaveDoItemDoMenu(modulo), acao});
        }
        return r;
    }());
    return linhas;
}

// The browse, listing and grid rows of one module (all modules when empty), optionally only
// those whose item has no action yet.
void registrarGenericas(const QString &modulo, bool soSemAcao)
{
    QHash<QString, std::vector<TAcaoDoModulo>> porModulo;
    const QString chaveDoModulo = ChaveDoItemDoMenu(modulo);
    for (const TLinhaGenerica &linha : linhasGenericas()) {
        if (!modulo.isEmpty() && chaveDoModulo != linha.chaveDoModulo)
            continue;
        if (soSemAcao && AcaoDoMenuRegistrada(TIdDoItem{linha.indice}))
            continue;
        const TAcaoGenericaDoMenu *acao = linha.acao;
        porModulo[linha.modulo].emplace_back(TIdDoItem{linha.indice}, [acao] { ExecutarAcaoGenerica(*acao); });
    }
    for (auto m = porModulo.cbegin(); m != porModulo.cend(); ++m)
        RegistrarAcoesDoModulo(m.key(), std::span<const TAcaoDoModulo>(m.value()));
}

} // namespace

void RegistrarAcoesGenericasDoModulo(const QString &modulo)
{
    registrarGenericas(modulo, false);
}

void RegistrarAcoesGenericasDoMenu()
{
    registrarGenericas(QString(), true);
}
