/*
 * Plugs the 2.00 reader, checks and XML builder into the shared generation step through a set of
 * callbacks. MontadorNfeV2 translates the step's request, reads the rows, checks them and only
 * then builds the text, turning a refusal into a result instead of an exception. NumeroUsadoV2
 * answers whether a number is already held.
 */
#include "nfe/v2/GeracaoNfeV2.h"

#include "nfe/v2/ConstrutorNfeV2.h"
#include "platform/db/NamedValues.h"

namespace nfe::v2 {

std::function<ResultadoXmlNfe(const PedidoDeXmlNfe &)> MontadorNfeV2(const QString &filial)
{
    // The branch is captured by value because the callback outlives this call.
    return [filial](const PedidoDeXmlNfe &p) {
        ResultadoXmlNfe r;
        PedidoNfeV2 pedido;
        pedido.Numint = p.Numint;
        pedido.Tabela = p.Tabela == TabelaDoDocumento::DOCREC ? QStringLiteral("DOCREC") : QStringLiteral("DOCPAG");
        pedido.Tipo = p.Tipo;
        pedido.Serie = p.Serie;
        pedido.Numdoc = p.Numero;
        pedido.TipoEmissao = p.TipoEmissao;
        pedido.DataHoraContingencia = p.DataHoraContingencia.isValid() ? p.DataHoraContingencia.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) : QString();
        pedido.JustificativaContingencia = p.JustificativaContingencia;
        pedido.Filial = filial;
        try {
            // The request's connection is dereferenced unchecked, so it must be set.
            const DadosNfeV2 dados = LerDadosNfeV2(*p.Conexao, pedido);
            ValidarDados(dados, pedido);
            r.Xml = TextoDasLinhas(MontarXMLNFe(dados, pedido)).toUtf8();
            r.Chave43 = dados.Movimento.Texto(QStringLiteral("Chave"));
            r.DigitoVerificador = dados.Movimento.Texto(QStringLiteral("cDV")).toInt();
            // The 43 digits of the key followed by the check digit, which gives the full 44-digit
            // key.
            r.Chave = r.Chave43 + dados.Movimento.Texto(QStringLiteral("cDV"));
            r.IdDadosNfe20 = dados.Movimento.Texto(QStringLiteral("ID_DadosNFE20")).toLongLong();
        } catch (const RecusaNfeV2 &e) {
            // Starts from an empty result so that nothing filled in before the refusal goes out
            // with it. Only RecusaNfeV2 is caught; a database error, for example, passes on to the
            // caller.
            r = ResultadoXmlNfe();
            r.Recusa = e.Mensagem;
        }
        return r;
    };
}

bool NumeroUsadoV2(db::Connection &c, const QString &filial, const QString &serie, qint64 numero)
{
    // the list's own documents: the branch's own-issue notes of model 55 in that series,
    // disabled numbers among them
    static const QString sql = QString::fromUtf8(R"sql(select count(*) from (
  select d.NUMINT from DOCREC d inner join DOCUMENT t on t.CODDOC = d.CODDOC
  where d.NUMDOC = :Numero and t.MODFISCAL = '55' and d.LOCAL in (select LOCAL from LOCAL where FILIAL = :Filial)
    and case when ltrim(rtrim(coalesce(d.SERDOC, ''))) = '' then '0' else ltrim(rtrim(d.SERDOC)) end = :Serie
    and ((d.TIPO = 'Retorno' and coalesce(d.[EmissãoNotaFiscal], 'T') = 'P')
      or (d.TIPO <> 'Retorno' and coalesce(t.[EmissãoTerceiros], 'N') <> 'S'))
  union all
  select d.NUMINT from DOCPAG d inner join DOCUMENT t on t.CODDOC = d.CODDOC
  where d.NUMDOC = :Numero and t.MODFISCAL = '55' and d.LOCAL in (select LOCAL from LOCAL where FILIAL = :Filial)
    and case when ltrim(rtrim(coalesce(d.SERDOC, ''))) = '' then '0' else ltrim(rtrim(d.SERDOC)) end = :Serie
    and coalesce(d.[EmissãoNotaFiscal], 'T') = 'P'
) x)sql");
    // The query turns a blank stored series into '0', so the caller must ask for a blank series as
    // "0"; an empty text would match nothing.
    const QVariantList v = db::firstRow(c, sql, {{"Numero", numero}, {"Filial", filial}, {"Serie", serie}});
    return !v.isEmpty() && v.at(0).toLongLong() > 0;
}

ChamadasDaGeracao ChamadasDaGeracaoV2(const QString &filial)
{
    ChamadasDaGeracao c;
    c.Montar = MontadorNfeV2(filial);
    c.NumeroUsado = NumeroUsadoV2;
    c.NumeroFicaAposRecusa = true;
    return c;
}

} // namespace nfe::v2
