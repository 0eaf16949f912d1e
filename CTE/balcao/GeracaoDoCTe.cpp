/*
 * Turns one document into a CT-e file and its LoteEnvioNFE row. GerarCTe checks that the document
 * may be generated, has it numbered, and then opens a transaction in which it builds the XML,
 * writes or creates the row and prepares the file. The database is committed before the file takes
 * its final name. Refusals at any of these stages leave as EErro, which carries the text for the
 * operator.
 */
#include "CTE/balcao/GeracaoDoCTe.h"
#include "platform/db/NamedValues.h"

#include "CTE/numeracao/NumeracaoCTe.h"
#include "CTE/xml/LeituraCTe.h"
#include "Repositorio/core/Excecoes.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/db/Transaction.h"
#include "platform/os/AtomicFile.h"

#include <QDir>

namespace cte {

const char *const kGeracaoDoCTeNaoPermitida = "O status atual desta CTe não permite que a geração do xml seja executada";

namespace {

}

// The stored mark differs from the emission type just for "2", which becomes "S";
// ContingenciaListada turns it back into "2" for the list.
QString MarcaDeContingencia(const QString &tipoEmissao)
{
    const QString t = tipoEmissao.trimmed();
    return t == u"2" ? QStringLiteral("S") : t == u"3" || t == u"5" ? t : QStringLiteral("N");
}

ResultadoDaGeracaoCTe GerarCTe(db::Connection &empresa, const PedidoDeGeracaoCTe &pedido)
{
    // The left join keeps a document that has no LoteEnvioNFE row, giving it status "0" and mark
    // "N". Fewer than three values therefore means the document itself was not found.
    const QVariantList estado = db::firstRow(empresa,
                                         QString::fromUtf8("select coalesce(l.StatusInterno, '0') as Status, coalesce(nullif(l.[Contigência], ''), 'N') as Marca, coalesce(d.NUMDOC, 0) as Numero "
                                                           "from DOCREC d left join LoteEnvioNFE l on l.ID_DadosNFE = d.ID_DadosNFE20 where d.NUMINT = :Numint"),
                                         {{"Numint", pedido.Numint}});
    if (estado.size() < 3)
        throw EErro(QStringLiteral("O documento %1 não foi encontrado.").arg(pedido.Numint));
    const QString status = estado.at(0).toString().trimmed();
    // Checked before numbering, so a refusal here uses up no number. A document at "5", one marked
    // "S" outside the contingency step, and one numbered 0 with NumerarNotas off all stop at this
    // point.
    if ((status >= u"4" && status <= u"8") || (!pedido.Contingencia && estado.at(1).toString().trimmed().toUpper() != u"N") ||
        (!pedido.NumerarNotas && estado.at(2).toLongLong() == 0))
        throw EErro(QString::fromUtf8(kGeracaoDoCTeNaoPermitida));

    PedidoDeNumeracao n;
    n.Filial = pedido.Filial;
    n.Numint = pedido.Numint;
    n.TipoEmissao = pedido.TipoEmissao;
    n.SerieSCAN = pedido.SerieSCAN;
    n.NumerarNotas = pedido.NumerarNotas;
    n.NumeracaoPorEstacao = pedido.NumeracaoPorEstacao;
    n.PrimeiraNFE = pedido.PrimeiraNFE;
    const ResultadoDaNumeracao numero = NumerarCTe(empresa, n);
    // If number 120 was just taken, the workstation is told 121. Type "3" is left out because the
    // SCAN series has its own counter.
    if (numero.Numerado && pedido.NumeracaoPorEstacao && pedido.TipoEmissao.trimmed() != u"3" && pedido.GravarPrimeiraNFE)
        pedido.GravarPrimeiraNFE(numero.Numero + 1);

    ResultadoDaGeracaoCTe r;
    r.Numero = numero.Numero;
    r.Numerado = numero.Numerado;
    // Opened after NumerarCTe, so an error from here on undoes the row but not the number.
    db::TransactionGuard t(empresa);
    const auto documento = LerDocumentoCTe(empresa, pedido.Numint, numero.Numero, numero.Serie);
    PedidoDeXmlCTe px;
    px.TipoEmissao = pedido.TipoEmissao;
    px.cCT = pedido.cCT;
    const ResultadoXmlCTe xml = MontarXmlCTe(documento, px);
    if (!xml.Ok())
        throw EErro(xml.Recusa);
    r.Chave = xml.Chave.Chave;
    r.Xml = xml.Texto;
    const QString marca = MarcaDeContingencia(pedido.TipoEmissao);
    // Read inside the transaction, as the link decides between updating the existing row and
    // inserting a new one.
    qint64 id = db::firstRow(empresa, QStringLiteral("select coalesce(ID_DadosNFE20, 0) as Id from DOCREC where NUMINT = :Numint"), {{"Numint", pedido.Numint}}).value(0).toLongLong();
    if (id != 0) {
        // the status is tested where it is written: another desk may have sent it meanwhile
        if (empresa.execute(QString::fromUtf8("update LoteEnvioNFE set XML_Envio = :Xml, StatusInterno = '1', Chave = :Chave, [Contigência] = :Marca "
                                              "where ID_DadosNFE = :Id and coalesce(StatusInterno, '0') in ('0', '1', '2', '3', '9')"),
                            db::namedParams({{"Xml", QString::fromUtf8(xml.Texto)}, {"Chave", r.Chave}, {"Marca", marca}, {"Id", id}})) != 1)
            throw EErro(QString::fromUtf8(kGeracaoDoCTeNaoPermitida));
    } else {
        // A first generation takes its row id from the stored procedure, which returns it in the
        // output parameter NUMERO.
        db::Dataset proximo(QStringLiteral("qryNumeroDoLoteCTe"));
        proximo.setConnection(&empresa);
        proximo.setProcedureName(QStringLiteral("PrxNumLoteEnvioNFE"));
        proximo.params().add(db::Param(QStringLiteral("NUMERO"), db::FieldType::Integer, db::ParamDirection::Output));
        proximo.execProc();
        id = proximo.paramByName(QStringLiteral("NUMERO")).value().toLongLong();
        empresa.execute(QString::fromUtf8("insert into LoteEnvioNFE (ID_DadosNFE, XML_Envio, StatusInterno, Chave, [Contigência]) "
                                          "values (:Id, :Xml, '1', :Chave, :Marca)"),
                        db::namedParams({{"Id", id}, {"Xml", QString::fromUtf8(xml.Texto)}, {"Chave", r.Chave}, {"Marca", marca}}));
        // The link is written on condition that it is still empty. If another workstation linked
        // its own row first, no record changes and the exception discards the row inserted above.
        if (empresa.execute(QStringLiteral("update DOCREC set ID_DadosNFE20 = :Id where NUMINT = :Numint and coalesce(ID_DadosNFE20, 0) = 0"),
                            db::namedParams({{"Id", id}, {"Numint", pedido.Numint}})) != 1)
            throw EErro(QStringLiteral("Outra estação gerou este CT-e ao mesmo tempo. Pesquise novamente."));
    }
    // The file waits beside its name until the row is committed.
    r.Arquivo = QDir(pedido.PastaDaGeracao).filePath(r.Chave + QStringLiteral("-cte.xml"));
    os::AtomicFile f(r.Arquivo);
    // The blank test is needed because QDir takes an empty path as the current directory. The
    // order matters too: the file is opened once the folder is known to exist, and written once it
    // is open.
    if (pedido.PastaDaGeracao.trimmed().isEmpty() || !QDir(pedido.PastaDaGeracao).exists() || !f.open() || f.write(xml.Texto) != xml.Texto.size() ||
        !f.failure().isEmpty())
        throw EErro(QStringLiteral("O arquivo %1 não pôde ser gravado: %2").arg(r.Arquivo, f.failure()));
    // The justification is cut to 256 characters, and an invalid date is stored as null.
    if (pedido.Contingencia)
        empresa.execute(QStringLiteral("update LoteEnvioNFE set JustificativaContigencia = :Just, DataContigencia = :Data where ID_DadosNFE = :Id"),
                        db::namedParams({{"Just", pedido.JustificativaContingencia.trimmed().left(256)},
                                             {"Data", pedido.DataContingencia.isValid() ? QVariant(pedido.DataContingencia) : QVariant()},
                                             {"Id", id}}));
    t.commit();
    // By now the row is at status "1", which the update above accepts, so generating again
    // rewrites both row and file.
    if (!f.commit())
        throw EErro(QStringLiteral("O CT-e foi gravado, mas o arquivo %1 não pôde ser gravado: %2. Gere o CT-e novamente.").arg(r.Arquivo, f.failure()));
    r.IdDadosNfe = id;
    r.Painel = QStringList{r.Arquivo + QStringLiteral(" gerado com sucesso!"), QString(), QString::fromUtf8(xml.Texto)};
    return r;
}

} // namespace cte
