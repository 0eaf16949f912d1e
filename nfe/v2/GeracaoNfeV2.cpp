#include "nfe/v2/GeracaoNfeV2.h"

#include "nfe/v2/ConstrutorNfeV2.h"

namespace nfe::v2 {

std::function<ResultadoXmlNfe(const PedidoDeXmlNfe &)> MontadorNfeV2(const QString &filial)
{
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
            const DadosNfeV2 dados = LerDadosNfeV2(*p.Conexao, pedido);
            ValidarDados(dados, pedido);
            r.Xml = TextoDasLinhas(MontarXMLNFe(dados, pedido)).toUtf8();
            r.Chave43 = dados.Movimento.Texto(QStringLiteral("Chave"));
            r.DigitoVerificador = dados.Movimento.Texto(QStringLiteral("cDV")).toInt();
            r.Chave = r.Chave43 + dados.Movimento.Texto(QStringLiteral("cDV"));
            r.IdDadosNfe20 = dados.Movimento.Texto(QStringLiteral("ID_DadosNFE20")).toLongLong();
        } catch (const RecusaNfeV2 &e) {
            r = ResultadoXmlNfe();
            r.Recusa = e.Mensagem;
        }
        return r;
    };
}

ChamadasDaGeracao ChamadasDaGeracaoV2(const QString &filial)
{
    ChamadasDaGeracao c;
    c.Montar = MontadorNfeV2(filial);
    return c;
}

} // namespace nfe::v2
