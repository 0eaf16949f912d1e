/*
 * Generates a note for a document of DOCREC or DOCPAG: checks that the selected row allows it,
 * takes a number if the document has none, has the XML built and perhaps prepared, records it in
 * LoteEnvioNFE, links that record to the document and writes the file. The outside steps come in
 * as callbacks in ChamadasDaGeracao. The desk object carries the counters in and out, so it is
 * copied before each pass and put back when the pass is undone. Numbering relies on conditional
 * updates whose affected row count tells whether this workstation won, and passes that lose to
 * another one may run again within limits.
 */
#include "nfe/geracao/GeracaoDaNota.h"
#include "platform/db/NamedValues.h"

#include "Repositorio/core/Excecoes.h"
#include "nfe/nota/LoteEnvioNFE.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Error.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/db/Transaction.h"
#include "platform/os/AtomicFile.h"

#include <QDir>
#include <initializer_list>
#include <utility>

namespace nfe {

// Raised in three places: the first check on the list's row, the second look at the document
// inside the transaction, and the update of LoteEnvioNFE that touches no row. It is held as UTF-8
// bytes, so every use goes through fromUtf8.
const char *const kGeracaoNaoPermitida = "O status atual desta NFe não permite que a geração do xml seja executada";

namespace {

using Valores = db::NamedValues;

// The returned count of affected rows is what tells a caller whether its where clause still held.
int Executar(db::Connection &c, const QString &sql, Valores valores)
{
    return c.execute(sql, db::namedParams(valores));
}

// The first row's columns, empty when there is none.
QString TabelaDaLinha(const LinhaDaLista &linha)
{
    // The result is pasted into SQL as a table name, so only these two fixed texts may leave here.
    // Whatever is not DOCREC, an empty value included, becomes DOCPAG.
    return linha.Tabela.trimmed().compare(QLatin1String("DOCREC"), Qt::CaseInsensitive) == 0 ? QStringLiteral("DOCREC") : QStringLiteral("DOCPAG");
}

// A counter moves from what it holds to one more, only if it still holds it; another
// workstation's move in between makes the update touch nothing, and the value is read again.
struct Contador {
    QString Leitura;     // the counter's current value, null when unset
    QString Atualizacao; // sets :Novo where it still holds :Lido (or is null when :Lido is null)
    qint64 SeNulo;       // the number a null counter stands for
    // When set it takes precedence over SeNulo, and it is called only if the counter was read as
    // null.
    std::function<qint64()> SeNuloLido; // or read from elsewhere
};

// Returns the number taken and leaves the next one in the counter: a counter holding 57 gives 57
// and stores 58, and a null one with SeNulo 1 gives 1 and stores 2. It opens no transaction of its
// own, so the move is undone with the caller's. The row must already exist; a missing one is an
// error, not a new counter.
qint64 TomarNumero(db::Connection &c, const Contador &k, Valores chave)
{
    for (int tentativa = 0; tentativa < 20; ++tentativa) {
        const QVariantList v = db::firstRow(c, k.Leitura, chave);
        if (v.isEmpty())
            throw EErro(QString::fromUtf8("O contador da numeração da nota não foi encontrado"));
        const bool nulo = v.at(0).isNull();
        const qint64 numero = nulo ? (k.SeNuloLido ? k.SeNuloLido() : k.SeNulo) : v.at(0).toLongLong();
        // Built afresh on each attempt, because both the value read and the new one may have
        // changed. Lido is added only when the statement will mention it.
        db::Params p = db::namedParams(chave);
        p.add(db::Param(QStringLiteral("Novo"))).setValue(numero + 1);
        if (!nulo)
            p.add(db::Param(QStringLiteral("Lido"))).setValue(numero);
        QString sql = k.Atualizacao;
        // In SQL a comparison with null by the equals sign is never true, so an unset counter has
        // to be tested with "is null" or the update would match no row on any attempt.
        sql.replace(QStringLiteral("/*LIDO*/"), nulo ? QStringLiteral("is null") : QStringLiteral("= :Lido"));
        if (c.execute(sql, p) == 1)
            return numero;
    }
    throw EErro(QString::fromUtf8("Não foi possível reservar o número da nota: outras estações numeram notas desta filial neste momento. Tente novamente."));
}

// A disabled range holds at most 2,000 numbers.
constexpr int kSaltosDeNumero = 2001;
// How many times a generation the server undid for another workstation's numbering runs again.
constexpr int kRepeticoesDaSerializacao = 5;

// The three counters below need nothing but their key, so they are shared constants. The branch's
// NumeroNFE is built inside GerarNota instead, as its starting value is read through the
// connection in use.
const Contador kContadorSCAN{QStringLiteral("select NumeroNFESCAN from FILIAL where FILIAL = :Filial"),
                             QStringLiteral("update FILIAL set NumeroNFESCAN = :Novo where FILIAL = :Filial and NumeroNFESCAN /*LIDO*/"), 1, {}};
const Contador kContadorNFCe{QStringLiteral("select NumeroNFCe from FILIAL where FILIAL = :Filial"),
                             QStringLiteral("update FILIAL set NumeroNFCe = :Novo where FILIAL = :Filial and NumeroNFCe /*LIDO*/"), 1, {}};
const Contador kContadorSerie{QString::fromUtf8("select [PrxNúmeroNFE] from [NumeraçãoPorSérie] where FILIAL = :Filial and [Série] = :Serie"),
                              QString::fromUtf8("update [NumeraçãoPorSérie] set [PrxNúmeroNFE] = :Novo where FILIAL = :Filial and [Série] = :Serie "
                                                "and [PrxNúmeroNFE] /*LIDO*/"),
                              1, {}};

} // namespace

// The returned function holds its own copy of contexto, so it can be kept after the caller's is
// gone. The request arrives as const and is copied to receive Validar; a Validar already set by
// the caller is replaced.
std::function<ResultadoXmlNfe(const PedidoDeXmlNfe &)> MontadorComValidacao(const ContextoDaValidacao &contexto)
{
    return [contexto](const PedidoDeXmlNfe &p) {
        PedidoDeXmlNfe pedido = p;
        pedido.Validar = [contexto](const Registro &movimento, const std::vector<Registro> &itens) { ValidarDados(contexto, movimento, itens); };
        return MontarXmlNfe(pedido);
    };
}

// Statuses below 4 and status 9 may be generated, so 3 and 9 pass while 4 and 8 do not. A note
// already marked as contingency passes only when contingencia is true. A document without a number
// passes only if the desk numbers notes. This judges the row as listed; GerarNota tests the number
// and the status again against the database.
bool GeracaoPermitida(const LinhaDaLista &linha, bool numerarNotas, bool contingencia)
{
    const int s = StatusComoInteiro(linha.StatusInterno);
    if (!(s < 4 || s == 9))
        return false;
    if (!contingencia && GeradaEmContingencia(linha.Contigencia))
        return false;
    return linha.NUMDOC != 0 || numerarNotas;
}

// Throws on every refusal or failure and returns only after both the record and the file are
// committed. chamadas.Montar has to be set, since it is called without a test; the other callbacks
// are optional. The argument contingencia only relaxes the checks on the contingency mark, while
// the emission type itself comes from balcao.
ResultadoDaGeracao GerarNota(db::Connection &empresa, BalcaoDaNota &balcao, const LinhaDaLista &linha, bool contingencia,
                             const ChamadasDaGeracao &chamadas)
{
    if (!GeracaoPermitida(linha, balcao.NumerarNotas, contingencia))
        throw EErro(QString::fromUtf8(kGeracaoNaoPermitida));
    const QString tabela = TabelaDaLinha(linha);
    const bool scan = balcao.TipoEmissao == u"3";
    ResultadoDaGeracao resultado;

    // Number, record, link and file in one transaction: whatever fails leaves the counters, the
    // document, the record and the folder as they were, and the desk's counters too.
    for (int tentativa = 0;; ++tentativa) {
        // Taken inside the loop, so each pass restores the counters as they stood when that pass
        // began.
        const BalcaoDaNota antes = balcao;
        bool gravarPrimeiraNFE = false;
        bool numeroGuardado = false;
        try {
            db::TransactionGuard t(empresa);
            const QVariantList doc = db::firstRow(empresa, QStringLiteral("select coalesce(NUMDOC, 0), SERDOC from %1 where NUMINT = :Numint").arg(tabela),
                                         {{"Numint", linha.NUMINT}});
            if (doc.isEmpty())
                throw EErro(QStringLiteral("O documento %1 não foi encontrado").arg(linha.NUMINT));
            qint64 numero = doc.at(0).toLongLong();
            // the series as the list shows it, which the desk's series counter was read by
            const QString serie = doc.at(1).toString().trimmed().isEmpty() ? QStringLiteral("0") : doc.at(1).toString().trimmed();
            // Decided by the number just read, not by the one in the list, which may be old: a
            // document numbered meanwhile keeps its number and no counter moves.
            const bool numerar = balcao.NumerarNotas && numero == 0;
            if (!numerar && numero == 0)
                throw EErro(QString::fromUtf8(kGeracaoNaoPermitida));
            if (numerar) {
                // The order of the branches below sets the precedence: contingency type 3, then
                // NFC-e, then the series counter when it is above zero, then the branch counter,
                // and last the workstation's own.
                const bool noBanco = !balcao.NumeracaoPorEstacao || balcao.NFCe;
                const Valores filial{{"Filial", balcao.Filial}};
                if (scan) {
                    // the contingency counter lives only in the branch, whatever the numbering mode
                    numero = TomarNumero(empresa, kContadorSCAN, filial);
                    balcao.ContadorSCAN = numero + 1;
                } else if (balcao.NFCe) {
                    numero = TomarNumero(empresa, kContadorNFCe, filial);
                    balcao.ContadorDaFilial = numero + 1;
                } else if (balcao.ContadorDaSerie > 0) {
                    // per workstation too: a number of the series is the series' for every station
                    numero = TomarNumero(empresa, kContadorSerie, {{"Filial", balcao.Filial}, {"Serie", serie}});
                    balcao.ContadorDaSerie = numero + 1;
                } else if (noBanco) {
                    // With a null NumeroNFE the start is the highest value in PARFN itself, not
                    // one more. If that is 500, then 500 is tried first and the counter becomes
                    // 501; should NumeroUsado report 500 as taken, the loop below goes on to 501.
                    Contador filialNFe{QStringLiteral("select NumeroNFE from FILIAL where FILIAL = :Filial"),
                                       QStringLiteral("update FILIAL set NumeroNFE = :Novo where FILIAL = :Filial and NumeroNFE /*LIDO*/"), 1,
                                       [&empresa] {
                                           const QVariantList v = db::firstRow(empresa, QStringLiteral("select max(NumeroNFE) from PARFN"), {});
                                           return v.isEmpty() || v.at(0).isNull() ? qint64(1) : v.at(0).toLongLong();
                                       }};
                    numero = TomarNumero(empresa, filialNFe, filial);
                    // Each skip moves the branch's counter too, so used numbers are passed over
                    // for good once the transaction commits. Up to 2001 skips are made; if the
                    // number reached after them is also in use, the generation stops. Without the
                    // callback no number is tested.
                    for (int salto = 0; chamadas.NumeroUsado && chamadas.NumeroUsado(empresa, balcao.Filial, serie, numero); ++salto) {
                        if (salto >= kSaltosDeNumero)
                            throw EErro(QString::fromUtf8("Os próximos números da filial %1 já estão em uso").arg(balcao.Filial));
                        numero = TomarNumero(empresa, filialNFe, filial);
                    }
                    balcao.ContadorDaFilial = numero + 1;
                } else {
                    // No database counter moves here: the number starts from the desk's value and
                    // skipping is done in memory. That is why the flag below is set, so that the
                    // next number is handed to GravarPrimeiraNFE.
                    numero = balcao.ContadorDaFilial;
                    for (int salto = 0; chamadas.NumeroUsado && chamadas.NumeroUsado(empresa, balcao.Filial, serie, numero); ++salto) {
                        if (salto >= kSaltosDeNumero)
                            throw EErro(QString::fromUtf8("Os próximos números da filial %1 já estão em uso").arg(balcao.Filial));
                        ++numero;
                    }
                    balcao.ContadorDaFilial = numero + 1;
                    gravarPrimeiraNFE = true;
                }
                // The condition on NUMDOC keeps two workstations from numbering the same document.
                // The one that finds it already numbered throws, which also gives back the counter
                // it had just moved.
                const int n = Executar(empresa,
                                       QStringLiteral("update %1 set NUMDOC = :Numero where NUMINT = :Numint and coalesce(NUMDOC, 0) = 0").arg(tabela),
                                       {{"Numero", numero}, {"Numint", linha.NUMINT}});
                if (n != 1)
                    throw EErro(QString::fromUtf8("Outra estação numerou este documento ao mesmo tempo. Pesquise novamente e gere a nota."));
            }
            if (scan)
                Executar(empresa, QStringLiteral("update %1 set SERDOC = :Serie where NUMINT = :Numint").arg(tabela),
                         {{"Serie", balcao.SerieSCAN}, {"Numint", linha.NUMINT}});
            resultado.Numero = numero;

            // Read after the updates above and in the same transaction, so SERDOC already shows a
            // contingency series. A link of zero means that the document has no record in
            // LoteEnvioNFE yet.
            const QVariantList lido = db::firstRow(empresa, QStringLiteral("select coalesce(ID_DadosNFE20, 0), SERDOC from %1 where NUMINT = :Numint").arg(tabela),
                                          {{"Numint", linha.NUMINT}});
            const qint64 vinculo = lido.value(0).toLongLong();

            PedidoDeXmlNfe pedido;
            pedido.Conexao = &empresa;
            pedido.Tabela = tabela == u"DOCREC" ? TabelaDoDocumento::DOCREC : TabelaDoDocumento::DOCPAG;
            pedido.Numint = linha.NUMINT;
            pedido.Tipo = linha.Tipo;
            pedido.ComplementoRetornoDeVenda = linha.ComplementoRetornoDeVenda;
            pedido.Modelo = balcao.NFCe ? 65 : 55;
            pedido.TipoEmissao = balcao.TipoEmissao;
            pedido.Numero = resultado.Numero;
            pedido.Serie = scan ? balcao.SerieSCAN : lido.value(1).toString().trimmed();
            pedido.Fuso = balcao.Fuso;
            pedido.DataHoraContingencia = balcao.DataHoraContingencia;
            pedido.JustificativaContingencia = balcao.JustificativaContingencia;
            const ResultadoXmlNfe xml = chamadas.Montar(pedido);
            if (!xml.Ok()) {
                if (numerar && chamadas.NumeroFicaAposRecusa) {
                    // nothing but the number is written yet: it stays with the document
                    t.commit();
                    // Set only after the commit succeeded. From here the handlers must leave
                    // balcao alone, because the counters in the database have really moved, and
                    // the exception below still reports the refusal.
                    numeroGuardado = true;
                    if (gravarPrimeiraNFE && chamadas.GravarPrimeiraNFE)
                        chamadas.GravarPrimeiraNFE(balcao.ContadorDaFilial);
                }
                throw EErro(xml.Recusa);
            }
            const QString texto = QString::fromUtf8(xml.Xml);
            // the component prepares the text before it is stored, so the record is written once
            // with what the file will hold; a text without preparation is stored as built
            ResultadoDaPreparacao preparacao;
            preparacao.XmlPreparado = texto;
            if (chamadas.Preparar) {
                preparacao = chamadas.Preparar(texto);
                // Unlike a refusal from Montar, this one never keeps the number: nothing has been
                // committed, so number and counters go back.
                if (!preparacao.Sucesso())
                    throw ERecusaDaPreparacao(preparacao.Mensagem, {texto, preparacao.Mensagem});
            }

            const QString marca = MarcaDoTipoDeEmissao(balcao.TipoEmissao);
            // Type 1 is normal emission. For it a new record gets null in both contingency
            // columns, while an update leaves those columns as they are.
            const bool emContingencia = balcao.TipoEmissao != u"1";
            const QVariant justificativa = emContingencia ? QVariant(balcao.JustificativaContingencia) : QVariant();
            const QVariant dataContingencia = emContingencia ? QVariant(balcao.DataHoraContingencia) : QVariant();
            qint64 id = vinculo;
            // An existing record is rewritten and returns to status 1. Null and empty contingency
            // marks both count as 'N', and that test is dropped when contingencia is true. No row
            // touched means that the status or the mark no longer allows generation, so the whole
            // pass is undone.
            if (vinculo != 0) {
                // the status is tested where it is written: another desk may have sent it meanwhile
                const QString sql = QString::fromUtf8("update LoteEnvioNFE set XML_Envio = :Xml, StatusInterno = '1', Chave = :Chave, [Contigência] = :Marca%1 "
                                                      "where ID_DadosNFE = :Id and coalesce(StatusInterno, '0') in (%2)%3")
                                        .arg(emContingencia ? QStringLiteral(", JustificativaContigencia = :Justificativa, DataContigencia = :Data") : QString(),
                                             StatusDeOrigem(PassoDaNota::Geracao),
                                             contingencia ? QString() : QString::fromUtf8(" and coalesce(nullif([Contigência], ''), 'N') = 'N'"));
                db::Params p = db::namedParams({{"Xml", preparacao.XmlPreparado}, {"Chave", xml.Chave}, {"Marca", marca}, {"Id", id}});
                if (emContingencia) {
                    p.add(db::Param(QStringLiteral("Justificativa"))).setValue(justificativa);
                    p.add(db::Param(QStringLiteral("Data"))).setValue(dataContingencia);
                }
                if (empresa.execute(sql, p) != 1)
                    throw EErro(QString::fromUtf8(kGeracaoNaoPermitida));
            } else {
                // the key from the company's counter, moved inside this transaction
                db::Dataset numero(QStringLiteral("qryNumeroDoLote"));
                // Inside this branch the name numero means the dataset and hides the note's
                // number, which was already saved in resultado.Numero. Using the same connection
                // is what puts the procedure inside the open transaction.
                numero.setConnection(&empresa);
                numero.setProcedureName(QStringLiteral("PrxNumLoteEnvioNFE"));
                numero.params().add(db::Param(QStringLiteral("NUMERO"), db::FieldType::Integer, db::ParamDirection::Output));
                numero.execProc();
                id = numero.paramByName(QStringLiteral("NUMERO")).value().toLongLong();
                Executar(empresa,
                         QString::fromUtf8("insert into LoteEnvioNFE (ID_DadosNFE, XML_Envio, StatusInterno, Chave, [Contigência], JustificativaContigencia, "
                                           "DataContigencia) values (:Id, :Xml, '1', :Chave, :Marca, :Justificativa, :Data)"),
                         {{"Id", id}, {"Xml", preparacao.XmlPreparado}, {"Chave", xml.Chave}, {"Marca", marca}, {"Justificativa", justificativa},
                      {"Data", dataContingencia}});
                // linked only if still unlinked: a desk that linked it first makes this one update
                // that record instead
                const int n = Executar(empresa,
                                       QStringLiteral("update %1 set ID_DadosNFE20 = :Id where NUMINT = :Numint and coalesce(ID_DadosNFE20, 0) = 0").arg(tabela),
                                       {{"Id", id}, {"Numint", linha.NUMINT}});
                if (n != 1) {
                    // The inserted record, and a number taken in this pass, must go before the
                    // next one starts. That pass reads the other desk's link and takes the update
                    // path above. This is allowed only on the first pass of the loop.
                    t.rollback();
                    balcao = antes;
                    if (tentativa == 0)
                        continue;
                    throw EErro(QString::fromUtf8("Outra estação gerou esta nota ao mesmo tempo. Pesquise novamente."));
                }
            }


            // The file waits beside its name until the record is committed.
            const QString arquivo = NomeDoArquivo(ArquivoDaNota::Geracao, balcao.NFCe, balcao.PastaDaGeracao, xml.Chave43);
            os::AtomicFile f(arquivo);
            const QByteArray bytes = preparacao.XmlPreparado.toUtf8();
            if (!f.open() || f.write(bytes) != bytes.size() || !f.failure().isEmpty())
                throw EErro(QString::fromUtf8("O arquivo %1 não pôde ser gravado: %2").arg(arquivo, f.failure()));
            // Runs with the record written but not committed and the file still pending, so an
            // exception from it undoes the generation.
            if (chamadas.AntesDoCommit)
                chamadas.AntesDoCommit();
            // The record goes first, so the file does not take its final name for a note whose
            // transaction failed. If the file then fails, the stored status 1 still passes the
            // status test for generating again.
            t.commit();
            if (!f.commit())
                throw EErro(QString::fromUtf8("A nota foi gravada, mas o arquivo %1 não pôde ser gravado: %2. Gere a nota novamente.").arg(arquivo, f.failure()));

            // The callback is outside the reach of a rollback, so it waits until the record and
            // the file are both in place.
            if (gravarPrimeiraNFE && chamadas.GravarPrimeiraNFE)
                chamadas.GravarPrimeiraNFE(balcao.ContadorDaFilial);
            resultado.IdDadosNfe = id;
            resultado.Arquivo = arquivo;
            resultado.Xml = xml.Xml;
            resultado.Painel = QStringList{arquivo + QStringLiteral(" gerado com sucesso!"), QString(), QString::fromUtf8(xml.Xml)};
            return resultado;
        } catch (const db::Error &e) {
            if (!numeroGuardado)
                balcao = antes;
            // the server undid the whole transaction because another workstation numbered at the
            // same moment (a serialisation failure or a deadlock): nothing of it stays, so the
            // step runs again from the counter that workstation committed
            if (!numeroGuardado && e.category() == db::ErrorCategory::Busy && e.number() == 1205 && tentativa < kRepeticoesDaSerializacao)
                continue;
            // Other database errors leave at once. For the conflict described above, passes 0 to 4
            // may repeat, so the sixth failure in a row reaches the caller.
            throw;
        } catch (...) {
            if (!numeroGuardado)
                balcao = antes;
            throw;
        }
    }
}

} // namespace nfe
