#include "Cb/LancamentosDaProvisao.h"

#include "Repositorio/core/Numeros.h"

namespace {

void Par(std::vector<TLinhaContabil> &linhas, const QString &debito, const QString &credito, double valor, const QString &historico,
         const QString &tipo)
{
    if (!ValorPositivo(valor))
        return;
    linhas.push_back({debito, u'D', Arredondar(valor), historico, tipo});
    linhas.push_back({credito, u'C', Arredondar(valor), historico, tipo});
}

} // namespace

std::vector<TLinhaContabil> ProvisaoPadrao(const TDadosDaProvisao &d)
{
    std::vector<TLinhaContabil> linhas;
    const double total = Arredondar(d.Liquido);
    if (!ValorPositivo(total))
        return linhas;
    const QChar lado = d.Receber ? u'D' : u'C', contrario = d.Receber ? u'C' : u'D';
    linhas.push_back({d.ContaCadastro, lado, total, d.Historico, QStringLiteral("Cadastro")});
    double soma = 0;
    for (const auto &c : d.Categorias)
        soma += c.second;
    double restante = total;
    for (size_t i = 0; i < d.Categorias.size(); ++i) {
        const bool ultima = i + 1 == d.Categorias.size();
        const double v = ultima ? Arredondar(restante)
                         : ValorPositivo(soma) ? Arredondar(total * d.Categorias[i].second / soma)
                                               : Arredondar(total / double(d.Categorias.size()));
        restante -= v;
        linhas.push_back({d.Categorias[i].first, contrario, v, d.Historico, QStringLiteral("Categoria")});
    }
    return linhas;
}

std::vector<TLinhaContabil> ProvisaoVenda(const TDadosDaProvisao &d)
{
    std::vector<TLinhaContabil> linhas = ProvisaoPadrao(d);
    Par(linhas, d.ContaICMS, d.ContaICMSRecolher, d.ICMS, d.Historico, QStringLiteral("ICMS na venda"));
    Par(linhas, d.ContaIPI, d.ContaIPIRecolher, d.IPI, d.Historico, QStringLiteral("IPI na venda"));
    Par(linhas, d.ContaCMV, d.ContaEstoque, d.CMV, d.Historico, QStringLiteral("Custo da mercadoria vendida"));
    return linhas;
}

std::vector<TLinhaContabil> ProvisaoEntrada(const TDadosDaProvisao &d)
{
    const double icms = ValorPositivo(d.ICMS) ? Arredondar(d.ICMS) : 0.0, ipi = ValorPositivo(d.IPI) ? Arredondar(d.IPI) : 0.0;
    TDadosDaProvisao custo = d;
    custo.Liquido = Arredondar(d.Liquido - icms - ipi);
    std::vector<TLinhaContabil> linhas;
    if (!ValorPositivo(d.Liquido))
        return linhas;
    // The supplier is owed the whole value; the cost is what the credits leave.
    std::vector<TLinhaContabil> padrao = ProvisaoPadrao(custo);
    if (padrao.empty())
        return linhas;
    padrao.front().Valor = Arredondar(d.Liquido);
    linhas = std::move(padrao);
    if (icms > 0)
        linhas.push_back({d.ContaICMS, u'D', icms, d.Historico, QStringLiteral("ICMS na entrada")});
    if (ipi > 0)
        linhas.push_back({d.ContaIPI, u'D', ipi, d.Historico, QStringLiteral("IPI na entrada")});
    return linhas;
}

std::vector<TLinhaContabil> ProvisaoICMSRemessa(const TDadosDaProvisao &d)
{
    std::vector<TLinhaContabil> linhas;
    Par(linhas, d.ContaICMS, d.ContaICMSRecolher, d.ICMS, d.Historico, QStringLiteral("ICMS na remessa"));
    return linhas;
}

std::vector<TLinhaContabil> BaixaDeAdiantamento(const TDadosDaProvisao &d)
{
    std::vector<TLinhaContabil> linhas;
    if (d.Receber)
        Par(linhas, d.ContaAdiantamento, d.ContaCadastro, d.Adiantamentos, d.Historico, QStringLiteral("Baixa de adiantamento"));
    else
        Par(linhas, d.ContaCadastro, d.ContaAdiantamento, d.Adiantamentos, d.Historico, QStringLiteral("Baixa de adiantamento"));
    return linhas;
}
