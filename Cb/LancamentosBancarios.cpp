/*
 * Builds the debit and credit lines of one bank entry in memory, the bank line first and then its
 * counterparts. Lines are appended to the caller's vectors, and `destino` gets some only for a
 * transfer that uses partnerships.
 */
#include "Cb/LancamentosBancarios.h"

#include "Repositorio/core/Excecoes.h"

void ContabilizarLancamentoBancario(const TLancamentoBancarioContabil &dados, const QString &mascara, const THistoricoDaLinha &historico,
                                    std::vector<TLinhaContabil> &origem, std::vector<TLinhaContabil> &destino)
{
    // Checked before anything is appended, so a refusal leaves both vectors as they came.
    if (mascara.trimmed().isEmpty())
        throw EErro(QString::fromUtf8("Máscara do Plano de Contas não está definida"));
    const QString texto = historico ? historico() : QString();
    const QChar banco = dados.Saida ? u'C' : u'D';
    const QChar contrario = dados.Saida ? u'D' : u'C';
    auto linha = [&](std::vector<TLinhaContabil> &linhas, const QString &conta, QChar lado, double valor, const char *tipo) {
        linhas.push_back({conta, lado, valor, texto, QString::fromUtf8(tipo)});
    };
    linha(origem, dados.ContaBanco, banco, dados.Valor, "MB: Banco");
    if (!dados.Transferencia) {
        // Each category keeps its own value, so the entry balances only when they add up to
        // `Valor`: 100 out with 60 and 40 gives C 100, D 60, D 40.
        for (const auto &[conta, valor] : dados.Categorias)
            linha(origem, conta, contrario, valor, "MB: Banco categoria");
        return;
    }
    if (!dados.UsarSCP) {
        linha(origem, dados.ContaBancoDestino, u'D', dados.Valor, "MB: Banco destino");
        return;
    }
    // each partnership's books balance on their own through its contribution account
    linha(origem, dados.ContaAporte, u'D', dados.Valor, "MB: Aporte");
    linha(destino, dados.ContaBancoDestino, u'D', dados.Valor, "MB: Banco destino");
    linha(destino, dados.ContaAporteDestino, u'C', dados.Valor, "MB: Aporte");
}
