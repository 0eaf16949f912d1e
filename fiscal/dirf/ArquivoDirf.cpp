/*
 * Collects the payments and withholdings of a period from DOCPAG and turns them into the text
 * lines of the DIRF. ComandoDaColeta joins one SELECT per entry of the collection table, and
 * Coletar runs it and adds the rows up into records of twelve months in cents. LinhasDaDirf first
 * refuses suppliers without a withholding code, then writes headings and values in a single pass
 * that relies on the order in which Coletar sorts its records. GravarDirf puts the finished lines
 * on disk, as a separate step.
 */
#include "fiscal/dirf/ArquivoDirf.h"
#include "fiscal/dirf/ArquivoDirf_p.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Texto.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/os/AtomicFile.h"

#include <QDateTime>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <tuple>

namespace fiscal::dirf {

namespace detalhe {

// Returns the dataset already open and owned by the caller. The SQL is set before the parameters,
// which are looked up by name, so each entry of parametros needs its ":name" in the SQL.
std::unique_ptr<db::Dataset> Abrir(db::Connection &conexao, const QString &sql, const QVariantMap &parametros)
{
    auto d = std::make_unique<db::Dataset>();
    d->setConnection(&conexao);
    d->setLockType(db::LockType::ReadOnly);
    d->setCommandTimeout(0);
    d->setSql(sql);
    for (auto p = parametros.begin(); p != parametros.end(); ++p)
        d->paramByName(p.key()).setValue(p.value());
    d->open();
    return d;
}

QString Texto(const db::Dataset &d, const char *campo)
{
    return d.fieldByName(QString::fromUtf8(campo)).asString();
}

TPessoaDaDirf Cadastro(db::Connection &conexao, qint64 numcad)
{
    auto d = Abrir(conexao, QStringLiteral("select CGCCPF, NOMECAD, TELEFONE, FAX, EMAIL from CADASTRO where NUMCAD = :NUMCAD"),
                   {{QStringLiteral("NUMCAD"), numcad}});
    // An unknown numcad gives a person with empty fields, not an error, and the lines of the file
    // then carry those fields empty.
    if (d->isEmpty())
        return {};
    // Filled by position, so this order has to follow the fields of TPessoaDaDirf.
    return {Texto(*d, "CGCCPF"), Texto(*d, "NOMECAD"), Texto(*d, "TELEFONE"), Texto(*d, "FAX"), Texto(*d, "EMAIL")};
}

}

using namespace detalhe;

namespace {

// The date that places a row of the receipts' part in the period and its income in a month.
QString DataDoRecibo(TGeracaoDirf geracao)
{
    // A receipt issued on 28 December and paid on 5 January belongs to January under De2013 and to
    // December otherwise.
    return geracao == TGeracaoDirf::De2013 ? QStringLiteral("coalesce(O.DATAPGTO, O.DATAVENC)") : QStringLiteral("O.DATAEMI");
}

// Turns one entry of the collection table into a SELECT. The results are joined with union all, so
// each case below has to give the same columns in the same order: the shared ones, then Data,
// Valor, Taxa, Reducao and Documento.
QString ParteDaColeta(const TLinhaDaColeta &l, TGeracaoDirf geracao, bool umaFilial)
{
    // Only persons' rows depend on the generation; a company's documents go by issue date in
    // either case.
    const QString dataDoDocumento = l.Pessoa == 'F' ? DataDoRecibo(geracao) : QStringLiteral("O.DATAEMI");
    const QString colunas = QStringLiteral("select '%1' as Pessoa, %2 as Ordem, '%3' as TipoRegistro2, O.FORNECEDOR as Beneficiario, "
                                           "F.[%4] as Codigo, ")
                                .arg(QChar::fromLatin1(l.Pessoa))
                                .arg(l.Ordem)
                                .arg(QString::fromLatin1(l.TipoRegistro2), QString::fromUtf8(l.Codigo));
    // A left join keeps the document of a supplier that has no FORNEC row: its code comes out
    // null, and the check for missing codes can then name it.
    const QString fornecedor = QStringLiteral(" left join FORNEC F on F.FORNECEDOR = O.FORNECEDOR");
    const QString tipos = QString::fromUtf8(l.Tipos);
    QString sql;
    QString filtrada;  // the row whose branch and period count
    QString data;
    switch (l.Origem) {
    case TOrigemDaLinha::Documento:
        // The document's own total is the value. Only persons carry a base reduction; for
        // companies a constant 0 fills the column.
        data = dataDoDocumento;
        sql = colunas + data + QStringLiteral(" as Data, O.TOTITENS as Valor, 0 as Taxa, ")
              + (l.Pessoa == 'F' ? QStringLiteral("coalesce(O.[ReduçãoBaseIRRFRPA], 0)") : QStringLiteral("0"))
              + QStringLiteral(" as Reducao, O.NUMINT as Documento from DOCPAG O") + fornecedor + QStringLiteral(" where O.Tipo in (")
              + tipos + QStringLiteral(")");
        filtrada = QStringLiteral("O");
        break;
    case TOrigemDaLinha::Retencao:
        // Here the withholding row W counts: its date, value and branch. Its document O serves to
        // reach the supplier. The rate travels with the row, for Bruto to use when it is read.
        data = QStringLiteral("W.DATAEMI");
        sql = colunas + QStringLiteral("W.DATAEMI as Data, W.VALORLCTO as Valor, %1 as Taxa, 0 as Reducao, W.NUMINT as Documento "
                                       "from DOCPAG W inner join DOCPAG O on O.NUMINT = W.DespesaPag")
                            .arg(l.TaxaEmCentesimos)
              + fornecedor + QStringLiteral(" where W.Tipo in (") + tipos + QStringLiteral(")");
        filtrada = QStringLiteral("W");
        break;
    case TOrigemDaLinha::RetencaoDoDocumento:
        // The value is that of the withholding row W, but period and branch are tested on the
        // document O. The join repeats the document for each of its withholdings, and each row
        // brings its own value.
        data = dataDoDocumento;
        // a withholding row without a date of its own falls in its document's month
        sql = colunas + QStringLiteral("coalesce(W.DATAEMI, %1) as Data, W.VALORLCTO as Valor, 0 as Taxa, 0 as Reducao, O.NUMINT as Documento "
                                       "from DOCPAG O inner join DOCPAG W on W.DespesaPag = O.NUMINT and W.Tipo in (")
                            .arg(dataDoDocumento)
              + QString::fromUtf8(l.TiposRetidos) + QStringLiteral(")") + fornecedor + QStringLiteral(" where O.Tipo in (") + tipos
              + QStringLiteral(")");
        filtrada = QStringLiteral("O");
        break;
    }
    sql += QStringLiteral(" and ") + data + QStringLiteral(" >= :DataInicial and ") + data + QStringLiteral(" < :DataSeguinte");
    if (umaFilial)
        sql += QStringLiteral(" and ") + filtrada + QStringLiteral(".FILIAL = :Filial");
    return sql;
}


// Serves both the declaration and the check for missing codes. The rows go into lidos, with one
// header per key in linhas and each person's receipts summed in recibosDoAno; months and minimum
// are worked out after the last row, because neither total is known earlier.
std::vector<TLinhaDaDirf> Coletar(db::Connection &conexao, TGeracaoDirf geracao, const TOpcoesDaDirf &o, bool todasAsFiliais)
{
    const bool umaFilial = !todasAsFiliais && o.Filial != u"Nenhuma";
    // The end is exclusive and lies one day later: a final date of 31 December gives 1 January at
    // 00:00, so a row stamped 18:30 on the 31st still counts.
    QVariantMap parametros{{QStringLiteral("DataInicial"), QDateTime(o.DataInicial, QTime(0, 0))},
                           {QStringLiteral("DataSeguinte"), QDateTime(o.DataFinal.addDays(1), QTime(0, 0))}};
    // Bound under the same condition that makes ComandoDaColeta write ":Filial" into the SQL.
    if (umaFilial)
        parametros.insert(QStringLiteral("Filial"), o.Filial);
    // the check reads only the rows without a code: a person's rows all share the code, so the
    // minimum still sees every receipt of theirs
    QString sql = ComandoDaColeta(geracao, umaFilial);
    // Can be appended because the command ends in its where clause, with the alternatives already
    // in parentheses.
    if (todasAsFiliais)
        sql += QStringLiteral(" and (G.Codigo is null or ltrim(G.Codigo) = '')");
    auto d = Abrir(conexao, sql, parametros);
    const bool reduzida = o.BaseReduzida && geracao == TGeracaoDirf::De2013;

    using TChave = std::tuple<QString, QString, QString, qint64, int, QString>;  // sorted as the file asks
    // The order of the key becomes the order of the result, and LinhasDaDirf opens a heading
    // wherever code or beneficiary changes. Reordering the key would scatter the headings.
    std::map<TChave, TLinhaDaDirf> linhas;
    std::map<qint64, TValorDaDirf> recibosDoAno;  // a person's RPAs of the period, for the minimum
    struct TLido {
        TChave Chave;
        int Mes;
        TValorDaDirf Valor;
    };
    std::vector<TLido> lidos;
    for (d->first(); !d->eof(); d->next()) {
        TLinhaDaDirf l;
        // at(0) needs a non-empty text, which the constant that each SELECT writes in this column
        // provides.
        l.Pessoa = Texto(*d, "Pessoa").at(0).toLatin1();
        l.Ordem = d->fieldByName(QStringLiteral("Ordem")).asInteger();
        l.TipoRegistro2 = Texto(*d, "TipoRegistro2");
        l.Numcad = d->fieldByName(QStringLiteral("Beneficiario")).asLargeInt();
        l.Nome = Texto(*d, "NOMECAD");
        l.CgcCpf = Texto(*d, "CGCCPF");
        l.Codigo = Texto(*d, "Codigo").trimmed();
        // lido keeps the stored amount, for the minimum; valor is the one that will be declared.
        const TValorDaDirf lido = TValorDaDirf::DeReais(d->fieldByName(QStringLiteral("Valor")).asFloat());
        TValorDaDirf valor = lido.Bruto(d->fieldByName(QStringLiteral("Taxa")).asInteger());
        // Only persons' rows of Ordem 1 count towards the minimum, and with the amount before
        // reduction: a receipt of 2000 declared as 800 still counts as 2000.
        if (l.Pessoa == 'F' && l.Ordem == 1) {
            recibosDoAno[l.Numcad] += lido;
            if (reduzida)
                valor = lido.Reduzido(d->fieldByName(QStringLiteral("Reducao")).asFloat());
        }
        const QString pessoa(QChar::fromLatin1(l.Pessoa));
        // De2013 sorts by code and then by kind of person; the other layout puts the kind of
        // person first, so its codes are grouped within each kind.
        TChave chave = geracao == TGeracaoDirf::De2013 ? TChave{l.Codigo, pessoa, l.CgcCpf, l.Numcad, l.Ordem, l.TipoRegistro2}
                                                      : TChave{pessoa, l.Codigo, l.CgcCpf, l.Numcad, l.Ordem, l.TipoRegistro2};
        // month() is 0 for an invalid date, which would index the month array at -1; such a row is
        // skipped.
        const int mes = d->fieldByName(QStringLiteral("Data")).value().toDateTime().date().month();
        if (mes < 1)
            continue;
        // The first row of a key supplies the name and document; later ones add only their value,
        // through lidos.
        linhas.try_emplace(chave, l);
        lidos.push_back({chave, mes, valor});
    }
    // the income of each month added up exactly, cut to the cent once
    std::map<TChave, std::array<TValorDaDirf, 12>> meses;
    // Adding before cutting matters: 10.006 twice makes 20.012, or 2001 cents, while cutting each
    // first would give 2000.
    for (const TLido &l : lidos)
        meses[l.Chave][l.Mes - 1] += l.Valor;
    const TValorDaDirf minimo = TValorDaDirf::DeReais(o.ValorMinimo);
    std::vector<TLinhaDaDirf> r;
    // The minimum drops a person's records altogether, withholdings included. Someone without a
    // row of Ordem 1 has a sum of 0 and is left out by any minimum above 0; companies are not
    // tested.
    for (auto &[chave, l] : linhas) {
        // strictly more than the minimum: 1,000.00 is out under a minimum of 1,000
        if (l.Pessoa == 'F' && o.ValorMinimo > 0 && recibosDoAno[l.Numcad].Centavos() <= minimo.Centavos())
            continue;
        for (int m = 0; m < 12; ++m)
            l.Centavos[m] = meses[chave][m].Centavos();
        // Pushed in map order, which is the sorted order LinhasDaDirf counts on.
        r.push_back(l);
    }
    return r;
}

// Closes the last field as well: "IDREC" and "0588" give "IDREC|0588|".
QString Campos(const QStringList &campos)
{
    return campos.join(u'|') + u'|';
}


}

QString ComandoDaColeta(TGeracaoDirf geracao, bool umaFilial)
{
    QStringList partes;
    for (const TLinhaDaColeta &l : LinhasDaColeta())
        partes << ParteDaColeta(l, geracao, umaFilial);
    // De2013 takes companies whatever their document looks like; the other layout wants exactly 14
    // characters. Persons need fewer than 14 in both.
    const QString empresas = geracao == TGeracaoDirf::De2013 ? QStringLiteral("G.Pessoa = 'J'")
                                                            : QStringLiteral("G.Pessoa = 'J' and len(C.CGCCPF) = 14");
    // The inner join leaves out rows whose supplier is not in CADASTRO. A null document fails the
    // len tests, so a person without one is left out too.
    return QStringLiteral("select G.*, C.NOMECAD, C.CGCCPF from (\n") + partes.join(QStringLiteral("\nunion all\n"))
           + QStringLiteral("\n) G inner join CADASTRO C on C.NUMCAD = G.Beneficiario\nwhere ((") + empresas
           + QStringLiteral(") or (G.Pessoa = 'F' and len(C.CGCCPF) < 14))");
}

// Does not refuse missing codes: such rows come back with an empty Codigo. LinhasDaDirf makes that
// check before calling here.
std::vector<TLinhaDaDirf> ColetarDirf(db::Connection &conexao, TGeracaoDirf geracao, const TOpcoesDaDirf &opcoes)
{
    return Coletar(conexao, geracao, opcoes, false);
}

std::vector<std::pair<qint64, QString>> ListaDeFornecedoresSemCodigo(db::Connection &conexao, TGeracaoDirf geracao,
                                                                     const TOpcoesDaDirf &opcoes)
{
    // Keyed by Numcad, so a supplier found in several records is listed once, in numeric order.
    std::map<qint64, QString> sem;
    // The last argument widens the search to every branch, even when the options name one.
    for (const TLinhaDaDirf &l : Coletar(conexao, geracao, opcoes, true))
        if (l.Codigo.isEmpty())
            sem.emplace(l.Numcad, l.Nome.left(50));
    return {sem.begin(), sem.end()};
}

QStringList FornecedoresSemCodigoDeRetencao(db::Connection &conexao, TGeracaoDirf geracao, const TOpcoesDaDirf &opcoes)
{
    QStringList r;
    for (const auto &[numcad, nome] : ListaDeFornecedoresSemCodigo(conexao, geracao, opcoes))
        r << QStringLiteral("%1 - %2").arg(numcad).arg(nome);
    return r;
}

QStringList LinhasDaDirf(db::Connection &conexao, TGeracaoDirf geracao, const TOpcoesDaDirf &o)
{
    // Tested before the first query. ResponsavelPelaEmpresa is not among the required fields; if
    // it is not found, its document in the DECPJ line is empty.
    if (o.Filial.trimmed().isEmpty() || !o.DataInicial.isValid() || !o.DataFinal.isValid() || o.Responsavel == 0 || o.AnoReferencia <= 0)
        throw EErro(QString::fromUtf8("Filial, data inicial, data final, Responsável pela emissão, ano referência e o nome do arquivo "
                                      "devem ser informados"));
    // a supplier without a code would be declared under an empty IDREC: refused, naming them
    const QStringList semCodigo = FornecedoresSemCodigoDeRetencao(conexao, geracao, o);
    if (!semCodigo.isEmpty())
        throw EErro(QString::fromUtf8("É preciso preencher os códigos de retenção para os fornecedores listados antes de gerar a DIRF:\n")
                    + semCodigo.join(u'\n'));
    const std::vector<TLinhaDaDirf> linhas = ColetarDirf(conexao, geracao, o);

    auto empresa = Abrir(conexao, QStringLiteral("select top 1 CGC, RAZAO_SOC from PEMPRESA"), {});
    const QString cgc = empresa->isEmpty() ? QString() : Texto(*empresa, "CGC");
    const QString razao = empresa->isEmpty() ? QString() : Texto(*empresa, "RAZAO_SOC");
    const TPessoaDaDirf responsavel = Cadastro(conexao, o.Responsavel);
    const TPessoaDaDirf socio = Cadastro(conexao, o.ResponsavelPelaEmpresa);
    const int ano = o.AnoReferencia;

    QStringList r;
    // The reference year and the year of the data are separate fields: 2014 with a period starting
    // in 2013 begins the file with "Dirf|2014|2013|".
    r << Campos({QStringLiteral("Dirf"), QString::number(ano), QString::number(o.DataInicial.year()),
                 o.Retificadora ? QStringLiteral("S") : QStringLiteral("N"), ReciboDaDirf(o.Recibo),
                 geracao == TGeracaoDirf::De2013 ? CodVersaoDaDirf(ano) : QStringLiteral("6E0E0AF")});
    // The telephone is split by position, so it must be stored as bare digits: "1122223333" gives
    // "11" and "22223333". Of the fax only the part after the first two characters is written.
    r << Campos({QStringLiteral("RESPO"), responsavel.CgcCpf, responsavel.Nome.left(60), responsavel.Telefone.left(2),
                 responsavel.Telefone.mid(2, 8), RamalDoResponsavel(geracao, ano), responsavel.Fax.mid(2, 8),
                 responsavel.Email.left(50)});
    QStringList decpj{QStringLiteral("DECPJ"), cgc, razao, QStringLiteral("0"), socio.CgcCpf,
                      o.SocioOstensivo ? QStringLiteral("S") : QStringLiteral("N")};
    // The number of flags depends on generation and year, and each is answered "N".
    for (int i = 0; i < FlagsNDoDECPJ(geracao, ano); ++i)
        decpj << QStringLiteral("N");
    // An empty last field: after Campos the line ends in "N||".
    decpj << QString();
    r << Campos(decpj);

    // Points into linhas, which is const, so it stays valid from one turn to the next.
    const TLinhaDaDirf *anterior = nullptr;
    for (const TLinhaDaDirf &l : linhas) {
        const bool novoCodigo = !anterior || anterior->Pessoa != l.Pessoa || anterior->Codigo != l.Codigo;
        if (novoCodigo)
            r << Campos({QStringLiteral("IDREC"), l.Codigo});
        // A new code repeats the beneficiary's heading even when the same one came just before.
        // novoCodigo is tested first because it is true whenever anterior is null, which keeps the
        // comparison from dereferencing it.
        if (novoCodigo || anterior->CgcCpf != l.CgcCpf) {
            if (l.Pessoa == 'J')
                r << Campos({QStringLiteral("BPJDEC"), l.CgcCpf, l.Nome});
            else
                r << Campos({QStringLiteral("BPFDEC"), l.CgcCpf, l.Nome}) + CamposFinaisDoBPFDEC(geracao, ano);
        }
        QStringList valores{l.TipoRegistro2};
        for (std::int64_t c : l.Centavos)
            valores << QString::number(c);
        // A thirteenth amount, fixed at 0, follows the twelve months. The amounts are in cents
        // without a separator: 1,500.00 in January starts the line with "RTRT|150000|".
        valores << QStringLiteral("0");
        r << Campos(valores);
        anterior = &l;
    }
    // Written with its closing bar already in place, as it does not pass through Campos.
    r << QStringLiteral("FIMDirf|");
    return r;
}

void GravarDirf(const QStringList &linhas, const QString &arquivo)
{
    QByteArray bytes;
    // Each line, the last included, ends in CR LF, and its text is converted to ANSI here, so the
    // QStrings before this point keep their accents.
    for (const QString &l : linhas)
        bytes += TextoParaAnsi(l) + "\r\n";
    os::AtomicFile f(arquivo.trimmed());
    // The order counts: commit is reached only after a successful open and a write of all the
    // bytes. A failure at any of the three raises EErro with the reason given by f.
    if (!f.open() || f.write(bytes) != bytes.size() || !f.commit())
        throw EErro(QString::fromUtf8("Não foi possível gravar o arquivo '%1': %2").arg(arquivo.trimmed(), f.failure()));
}

}
