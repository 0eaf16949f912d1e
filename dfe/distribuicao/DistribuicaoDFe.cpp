/*
 * Asks the national distribution for a branch's fiscal documents and keeps them as rows of `DFe`.
 * BuscarNovosDocumentos drives the run: it reads the branch, takes the hour, calls the service
 * from the last NSU and hands the delivered documents to GuardarDocumentos. What one run leaves to
 * the next is in the database: `HoraBuscaDFe` holds the query hours and `ultNSURecebido` of FILIAL
 * the point to resume from. The hour is committed before the service is called; the documents and
 * their NSU are committed together afterwards, so a failure while storing them does not move the
 * resume point.
 */
#include "dfe/distribuicao/DistribuicaoDFe.h"

#include "Repositorio/core/Excecoes.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/db/Transaction.h"
#include "tributos/Tabelas.h"

#include <initializer_list>
#include <limits>
#include <utility>

namespace dfe {

namespace {

using Valores = std::initializer_list<std::pair<const char *, QVariant>>;

db::Params parametros(Valores valores)
{
    db::Params p;
    for (const auto &[nome, valor] : valores)
        p.add(db::Param(QString::fromUtf8(nome))).setValue(valor);
    return p;
}

// Values of the first row in column order. No row gives an empty list, while a row of nulls gives
// a list of null values, so callers tell the two apart by the list's size.
QVariantList ler(db::Connection &c, const QString &sql, Valores valores)
{
    db::Dataset d(QStringLiteral("qryDFe"));
    d.setConnection(&c);
    d.setLockType(db::LockType::ReadOnly);
    d.setSql(sql);
    for (const auto &[nome, valor] : valores)
        d.paramByName(QString::fromUtf8(nome)).setValue(valor);
    d.open();
    QVariantList l;
    if (!d.eof())
        for (int i = 0; i < d.fieldCount(); ++i)
            l << d.field(i).value();
    return l;
}

// The text after the first `abre` up to `fecha` (or `tamanho` characters); empty when none.
QString trecho(const QByteArray &xml, const QByteArray &abre, const QByteArray &fecha, int tamanho = -1)
{
    // Plain text search, not XML parsing: the first occurrence anywhere in the document wins,
    // whichever element holds it.
    const qsizetype a = xml.indexOf(abre);
    if (a < 0)
        return {};
    const qsizetype inicio = a + abre.size();
    // With a length the closing tag is not looked for. `<chNFe>` and 44 give the 44 characters
    // after the tag, or fewer when the text ends before; callers that need the whole key check its
    // size.
    if (tamanho >= 0)
        return QString::fromUtf8(xml.mid(inicio, tamanho));
    const qsizetype b = xml.indexOf(fecha, inicio);
    return b < 0 ? QString() : QString::fromUtf8(xml.mid(inicio, b - inicio));
}

// A value found by text search, its entities as the layout escapes them read back.
QString texto(QString t)
{
    // The ampersand is read back last, so text that was escaped twice loses one level alone:
    // `&amp;lt;` ends as `&lt;` and not as `<`.
    t.replace(QLatin1String("&lt;"), QLatin1String("<")).replace(QLatin1String("&gt;"), QLatin1String(">"));
    t.replace(QLatin1String("&quot;"), QLatin1String("\"")).replace(QLatin1String("&apos;"), QLatin1String("'"));
    return t.replace(QLatin1String("&amp;"), QLatin1String("&"));
}

// The types are told apart by prefix, so a schema name with its version after it still matches. A
// summary, `resNFe`, is neither complete nor an event.
bool completo(const QString &tipo) { return tipo.startsWith(u"NFe") || tipo.startsWith(u"procNFe"); }
bool evento(const QString &tipo) { return tipo.startsWith(u"procEvento") || tipo.startsWith(u"resEvento"); }

bool horaTomada(db::Connection &empresa, const QString &filial, const QDateTime &agora)
{
    const QVariantList l = ler(empresa,
                               QStringLiteral("select count(*) from HoraBuscaDFe where Filial = :Filial and HoraBusca > :Antes and HoraBusca < :Depois"),
                               {{"Filial", filial}, {"Antes", agora.addSecs(-3600)}, {"Depois", agora.addSecs(3600)}});
    return l.value(0).toInt() > 0;
}

} // namespace

QString CodigoIBGEDoEstado(const QString &estado)
{
    return tributos::CodigoIBGEDaUF(estado);
}

// An unknown branch raises nothing: the result comes back with `Encontrada` false and the caller
// decides. The CNPJ is joined from two columns, the root `12345678` and the establishment `000195`
// giving `12345678000195`; a branch without a root of its own takes the company's.
FilialDFe LerFilialDFe(db::Connection &empresa, const QString &filial)
{
    FilialDFe f;
    f.Filial = filial.trimmed();
    const QVariantList l = ler(empresa,
                               QStringLiteral("select coalesce(f.RaizCNPJ, (select max(substring(p.CGC, 1, 8)) from PEMPRESA p)) + coalesce(f.ESTAB, '') as CNPJ, "
                                              "f.ESTADO, f.AmbienteNFe20, f.ultNSURecebido, "
                                              "case when exists (select 1 from LOCAL l where l.FILIAL = f.FILIAL) then 1 else 0 end as TemLocal "
                                              "from FILIAL f where f.FILIAL = :Filial"),
                               {{"Filial", f.Filial}});
    // The query returns five columns whenever the branch exists, so a short list means there was
    // no row.
    if (l.size() < 4)
        return f;
    f.Encontrada = true;
    f.CNPJ = l.at(0).toString().trimmed();
    f.Estado = l.at(1).toString().trimmed();
    f.cUF = CodigoIBGEDoEstado(f.Estado);
    bool ok = false;
    f.Ambiente = l.at(2).toString().trimmed().toInt(&ok);
    // Text that is not a number becomes 0, which BuscarNovosDocumentos refuses along with
    // everything other than 1 and 2.
    if (!ok)
        f.Ambiente = 0;
    f.UltimoNSU = l.at(3).toString().trimmed();
    f.TemLocal = l.value(4).toInt() == 1;
    return f;
}

bool TomarHoraDaBusca(db::Connection &empresa, const QString &filial, const QDateTime &agora)
{
    try {
        db::TransactionGuard t(empresa);
        // the branch's row is held first, so a second workstation waits and then sees this hour
        empresa.execute(QStringLiteral("update FILIAL set ultNSURecebido = ultNSURecebido where FILIAL = :Filial"), parametros({{"Filial", filial}}));
        // The check and the insert are one statement, and its row count is the answer: 1 when the
        // hour was free, 0 when it was taken. Both bounds are strict, so after a query at 10:00:00
        // one at 10:59:59 is refused and one at 11:00:00 goes through.
        const int n = empresa.execute(QStringLiteral("insert into HoraBuscaDFe (HoraBusca, Filial) select :Agora, cast(:Filial as varchar(3)) "
                                                     "where not exists (select 1 from HoraBuscaDFe h where h.Filial = :DaFilial and h.HoraBusca > :Antes "
                                                     "and h.HoraBusca < :Depois)"),
                                      parametros({{"Agora", agora}, {"Filial", filial}, {"DaFilial", filial}, {"Antes", agora.addSecs(-3600)},
                                                  {"Depois", agora.addSecs(3600)}}));
        // Leaving without a commit gives up the transaction, whose update of FILIAL changed no
        // value anyway.
        if (n != 1)
            return false;
        t.commit();
        return true;
    } catch (const std::exception &) {
        // a workstation that took the hour at the same moment made this one fail; else it is an error
        if (horaTomada(empresa, filial, agora))
            return false;
        throw;
    }
}

// Works in two passes over the same lines: the first takes keys and asks statuses of the service,
// the second writes. `chaves` keeps one entry for each line, even an empty one, because the second
// pass pairs them by index.
ContagemDasLinhas GuardarDocumentos(db::Connection &empresa, const ServicoDFe &servico, const ContextoDFe &contexto, const FilialDFe &filial,
                                    const std::vector<LinhaDistribuida> &linhas)
{
    ContagemDasLinhas c;
    const QString raiz = filial.CNPJ.left(8);
    // each document's key and status first: no service call waits inside the transaction
    std::vector<std::pair<QString, QString>> chaves;
    chaves.reserve(linhas.size());
    for (const LinhaDistribuida &linha : linhas) {
        QString chave;
        // A refused line, an event or an NSU outside 1 to 2147483647 keeps an empty key here. The
        // second pass counts such a line as ignored and writes no row for it.
        if (linha.Recusa.isEmpty() && linha.NSU > 0 && linha.NSU <= std::numeric_limits<qint32>::max() && !evento(linha.Tipo)) {
            chave = trecho(linha.Xml, "<chNFe>", {}, 44);
            if (chave.isEmpty())
                chave = trecho(linha.Xml, "<chCTe>", {}, 44);
        }
        chaves.emplace_back(chave, chave.size() == 44 ? StatusDoCodigo(servico.ConsChNFe(contexto, chave).Codigo) : QString());
    }
    db::TransactionGuard t(empresa);
    for (std::size_t i = 0; i < linhas.size(); ++i) {
        const LinhaDistribuida &linha = linhas[i];
        // Set before any of the skips below, so refused and ignored lines also move the branch's
        // last NSU on and are not what holds the next query back.
        c.UltimaNSU = linha.NSU;
        const auto &[chave, status] = chaves[i];
        if (!linha.Recusa.isEmpty()) {
            c.Recusas << QStringLiteral("NSU %1: %2").arg(linha.NSU).arg(linha.Recusa);
            ++c.Ignoradas;
            continue;
        }
        if (chave.size() != 44) {
            ++c.Ignoradas;
            continue;
        }
        const bool cheio = completo(linha.Tipo);
        // Looked up by NSU or by key, since a document can arrive first as a summary and later in
        // full under another NSU. Both deliveries then lead to one row.
        const QVariantList achada = ler(empresa, QStringLiteral("select id from DFe where Filial = :Filial and (NSU = :NSU or Chave = :Chave)"),
                                        {{"Filial", filial.Filial}, {"NSU", linha.NSU}, {"Chave", chave}});
        if (!achada.isEmpty()) {
            // A row already there changes for two reasons: the full document arrived, or the
            // status is no longer "A". A repeated summary of an authorised note changes nothing
            // and counts as ignored.
            if (cheio || status != u"A") {
                QStringList campos;
                if (cheio)
                    campos << QStringLiteral("Ciencia = 'S'");
                if (status != u"A")
                    campos << QStringLiteral("Status = :Status");
                // The parameters have to match the columns chosen above: `Status` is passed only
                // when the statement names it.
                empresa.execute(QStringLiteral("update DFe set %1 where id = :id").arg(campos.join(QStringLiteral(", "))),
                                status != u"A" ? parametros({{"Status", status}, {"id", achada.at(0)}}) : parametros({{"id", achada.at(0)}}));
                ++c.Atualizadas;
            } else
                ++c.Ignoradas;
            continue;
        }
        const QString cnpj = trecho(linha.Xml, "<CNPJ>", {}, 14);
        // The first eight digits are the company's root, shared by its branches, so a note between
        // two branches is skipped too.
        if (cnpj.left(8) == raiz) {
            ++c.Ignoradas; // issued under the company's own root
            continue;
        }
        // The first ten characters of the issue time are the date: `2024-03-15T10:20:00-03:00`
        // gives 2024, 3 and 15. Missing or malformed text makes an invalid date, stored as null.
        const QString data = trecho(linha.Xml, "<dhEmi>", {}, 10);
        const QDate emissao(data.mid(0, 4).toInt(), data.mid(5, 2).toInt(), data.mid(8, 2).toInt());
        // A freight document has no `<vNF>`, so its total is read from `<vCT>`. When neither gives
        // a number the value is stored as null, not as zero.
        QString valor = trecho(linha.Xml, "<vNF>", "</vNF>");
        if (!linha.Xml.contains("<vNF>"))
            valor = trecho(linha.Xml, "<vCT>", "</vCT>");
        bool ok = false;
        const double v = valor.trimmed().toDouble(&ok); // the layout's point, whatever the workstation's setting
        // The model is read from the key itself, its 21st and 22nd digits: 55 for an NF-e, 57 for
        // a CT-e. The name is unescaped before it is cut to 100 characters, so the cut cannot
        // split an entity.
        empresa.execute(QString::fromUtf8("insert into DFe (NSU, Chave, Modelo, Filial, CienciaConfirmada, CNPJ, Nome, [Emissão], Valor, Status) "
                                          "values (:NSU, :Chave, :Modelo, :Filial, :Cheio, :CNPJ, :Nome, :Emissao, :Valor, :Status)"),
                        parametros({{"NSU", linha.NSU},
                                    {"Chave", chave},
                                    {"Modelo", chave.mid(20, 2)},
                                    {"Filial", filial.Filial},
                                    {"Cheio", cheio ? QStringLiteral("S") : QStringLiteral("N")},
                                    {"CNPJ", cnpj},
                                    {"Nome", texto(trecho(linha.Xml, "<xNome>", "</xNome>")).left(100)},
                                    {"Emissao", emissao.isValid() ? QVariant(QDateTime(emissao, QTime(0, 0))) : QVariant()},
                                    {"Valor", ok ? QVariant(v) : QVariant()},
                                    {"Status", status}}));
        ++c.Inseridas;
    }
    bool ok = false;
    const qint64 guardado = filial.UltimoNSU.toLongLong(&ok);
    // Moves forward only: with 500 stored, lines ending at 480 leave it at 500. A stored text that
    // is not a number counts as none. The update shares the documents' transaction, so the branch
    // does not pass documents that were not kept.
    if (c.UltimaNSU > 0 && (!ok || c.UltimaNSU > guardado))
        empresa.execute(QStringLiteral("update FILIAL set ultNSURecebido = :NSU where FILIAL = :Filial"),
                        parametros({{"NSU", QString::number(c.UltimaNSU)}, {"Filial", filial.Filial}}));
    t.commit();
    return c;
}

ResultadoDaBusca BuscarNovosDocumentos(db::Connection &empresa, const ServicoDFe &servico, const PedidoDaBusca &pedido)
{
    ResultadoDaBusca r;
    FilialDFe filial = LerFilialDFe(empresa, pedido.Filial);
    if (!filial.Encontrada)
        throw EErro(QStringLiteral("A filial %1 não foi encontrada.").arg(pedido.Filial));
    if (filial.Ambiente != 1 && filial.Ambiente != 2)
        throw EErro(QStringLiteral("O ambiente da NF-e da filial %1 não está definido (1 produção, 2 homologação).").arg(filial.Filial));
    // This commits on its own before the call, so a call that fails afterwards has still spent the
    // branch's hour.
    if (!TomarHoraDaBusca(empresa, filial.Filial, pedido.Agora)) {
        r.Recusa = QString::fromUtf8(kMensagemUmaVezPorHora);
        return r;
    }
    const ContextoDFe contexto{filial.Ambiente, filial.CNPJ, filial.cUF, pedido.Proxy};
    const ContextoDFe semProxy{filial.Ambiente, filial.CNPJ, filial.cUF, {}};
    // A typed NSU takes the place of the stored one, even a lower one, which asks for earlier
    // documents again; a branch with none stored starts from 0.
    QString inicio = filial.UltimoNSU.isEmpty() ? QStringLiteral("0") : filial.UltimoNSU;
    if (!pedido.UltimoNSUDigitado.trimmed().isEmpty())
        inicio = pedido.UltimoNSUDigitado.trimmed();
    r.Resposta = servico.DistNSU(contexto, inicio);
    r.Consultou = r.Resposta.Enviado;
    if (r.Resposta.Documentos.empty())
        r.Mensagens << r.Resposta.Mensagem;
    else {
        const ContagemDasLinhas c = GuardarDocumentos(empresa, servico, semProxy, filial, r.Resposta.Documentos);
        r.Inseridas = c.Inseridas;
        r.Atualizadas = c.Atualizadas;
        r.Ignoradas = c.Ignoradas;
        r.Mensagens << QStringLiteral("%1 documentos novos, %2 atualizados.").arg(c.Inseridas).arg(c.Atualizadas);
        r.Mensagens << c.Recusas;
        // Read again because GuardarDocumentos may have stored a newer NSU, and the comparison
        // below has to be made with the current one.
        filial = LerFilialDFe(empresa, filial.Filial);
    }
    // the answer's last NSU stands even when nothing was delivered
    bool ok = false, guardadoOk = false;
    const qint64 ult = r.Resposta.ultNSU.toLongLong(&ok);
    const qint64 guardado = filial.UltimoNSU.toLongLong(&guardadoOk);
    // Any difference is written here, a lower number included, unlike the forward-only update in
    // GuardarDocumentos. A zero or unreadable `ultNSU` leaves the branch as it is.
    if (ok && ult > 0 && (!guardadoOk || ult != guardado))
        empresa.execute(QStringLiteral("update FILIAL set ultNSURecebido = :NSU where FILIAL = :Filial"),
                        parametros({{"NSU", QString::number(ult)}, {"Filial", filial.Filial}}));
    r.UltimoNSU = LerFilialDFe(empresa, filial.Filial).UltimoNSU;
    return r;
}

} // namespace dfe
