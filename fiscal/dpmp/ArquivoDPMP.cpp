/*
 * Builds the ANP file of one branch and month from five datasets whose SQL is put together here.
 * One movement subquery, made of exits, entries and transfers, feeds the detail lines, both totals
 * and the stock, so a change to its joins or filters reaches all four. The constructor sets the
 * SQL, AbrirConjuntos fills the parameters and opens the datasets, and Linhas hands them to the
 * template through Conjunto. MontarArquivoDPMP runs these steps in order and opens the target file
 * only once the whole content is in memory.
 */
#include "fiscal/dpmp/ArquivoDPMP.h"

#include "Repositorio/core/ModuloDados.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/os/AtomicFile.h"

#include <QDateTime>
#include <QHash>

namespace fiscal {

namespace {

// The order here is the order of the select list in each block, and the blocks are joined by
// position in a union, so a column is added or moved only here. A null second value marks a column
// that gets no coalesce: Tipo and Emissão NF must then have an expression of their own, which
// ComunsDoDPMP gives them.
const TColunaDoDPMP kColunasDoDPMP[] = {
    {"Tipo", nullptr},
    {"Numint", "0"},
    {"MêsReferência", "0"},
    {"AnoReferência", "0"},
    {"Filial", "'0'"},
    {"CódigoARIANP", "'0'"},
    {"OperaçãoANP", "'0'"},
    {"Instalação1ANP", "'0'"},
    {"Instalação2ANP", "'0'"},
    {"ProdutoANP", "'0'"},
    {"QtdeANP", "0"},
    {"QtdeKG", "0"},
    {"Modal", "'1'"},
    {"Veículo", "0"},
    {"IdentificaçãoTerceiro", "'00000000000000'"},
    {"Município", "'0'"},
    {"AtividadeEconômica", "'0'"},
    {"País", "'0'"},
    {"LI", "'0'"},
    {"DI", "0"},
    {"Número NF", "0"},
    {"Série NF", "'00'"},
    {"Emissão NF", nullptr},
    {"ServiçoAcordado", "'0'"},
    {"CaracterísticaFQProduto", "'0'"},
    {"Método", "'0'"},
    {"UnidadeMedida", "'0'"},
    {"ValorCaracterística", "0"},
    {"ProdutoOUOperaçãoResultante", "'0'"},
    {"MassaEspecífica", "0"},
    {"RecipienteGLP", "0"},
};

// The brackets let SQL Server take names with accents and blanks, such as Número NF.
QString ColunaDoDPMP(const char *nome)
{
    return u'[' + QString::fromUtf8(nome) + u']';
}

// A block of the movement: the 31 columns from `expressoes` (a column it lacks is its null
// value), then the product and its kilograms per unit for the totals and the stock.
QString BlocoDoDPMP(const QHash<QString, QString> &expressoes, const QString &deOnde)
{
    // A missing key and an empty expression count the same: the column becomes its constant.
    // Veículo has no expression in any block and comes out as 0 as [Veículo], while Série NF
    // becomes coalesce(nullif(d.SERDOC, ''), '00') as [Série NF].
    QStringList colunas;
    for (const TColunaDoDPMP &c : kColunasDoDPMP) {
        const QString nome = QString::fromUtf8(c.Nome);
        const QString e = expressoes.value(nome);
        if (!c.Nulo)
            colunas << e + QStringLiteral(" as ") + ColunaDoDPMP(c.Nome);
        else if (e.isEmpty())
            colunas << QString::fromUtf8(c.Nulo) + QStringLiteral(" as ") + ColunaDoDPMP(c.Nome);
        else
            colunas << QStringLiteral("coalesce(%1, %2) as %3").arg(e, QString::fromUtf8(c.Nulo), ColunaDoDPMP(c.Nome));
    }
    // These two lie outside the 31 columns, so ColunasDoMovimentoDPMP leaves them out of the
    // detail lines; qryEstoque needs them to look up the stock and turn it into kilograms.
    colunas << QStringLiteral("i.NUMREF as Numref") << QStringLiteral("coalesce(p.FATUNIAUX, 0) as FatorKG");
    return QStringLiteral("select ") + colunas.join(QStringLiteral(", ")) + u' ' + deOnde;
}

// What the three blocks share: the document `d`, its item `i`, the product `p`, the place `l`
// and its branch `f`, the carrier `t`/`ct`; the month, the branch, the ANP codes set and the
// document not cancelled.
QHash<QString, QString> ComunsDoDPMP()
{
    // Each call returns a fresh map, which a block then completes. An empty series is turned into
    // null so that BlocoDoDPMP writes its '00'. A product without a factor weighs 0: 10 units with
    // factor 13 give 130 in QtdeKG, and with a null factor they give 0.
    return {
        {QStringLiteral("Tipo"), QStringLiteral("d.TIPO")},
        {QStringLiteral("Numint"), QStringLiteral("d.NUMINT")},
        {QString::fromUtf8("MêsReferência"), QStringLiteral("month(d.DATAEMI)")},
        {QString::fromUtf8("AnoReferência"), QStringLiteral("year(d.DATAEMI)")},
        {QStringLiteral("Filial"), QStringLiteral("l.FILIAL")},
        {QString::fromUtf8("CódigoARIANP"), QString::fromUtf8("f.[CódigoARIANP]")},
        {QString::fromUtf8("OperaçãoANP"), QString::fromUtf8("d.[OperaçãoANP]")},
        {QString::fromUtf8("Instalação1ANP"), QString::fromUtf8("l.[Instalação1ANP]")},
        {QStringLiteral("ProdutoANP"), QStringLiteral("p.ProdutoANP")},
        {QStringLiteral("QtdeANP"), QStringLiteral("i.QTDE")},
        {QStringLiteral("QtdeKG"), QStringLiteral("i.QTDE * coalesce(p.FATUNIAUX, 0)")},
        {QStringLiteral("Modal"), QStringLiteral("'1'")},
        {QStringLiteral("Número NF"), QStringLiteral("d.NUMDOC")},
        {QString::fromUtf8("Série NF"), QStringLiteral("nullif(d.SERDOC, '')")},
        {QString::fromUtf8("Emissão NF"), QStringLiteral("d.DATAEMI")},
        {QString::fromUtf8("MassaEspecífica"), QStringLiteral("p.VOLUME")},
    };
}

QString DeOndeDoDPMP(const char *documento, const char *itens, const QString &juncoes, const QString &condicao)
{
    // The item table is %1 and the document table %2, the reverse of the parameter order. The join
    // to LOCAL is an outer one, yet the filter on l.FILIAL still drops a document without a place.
    // SITPGTO goes through coalesce because a null compared with 'C' is unknown in SQL and would
    // drop the document.
    return QString::fromUtf8(
               "from %1 i inner join %2 d on d.NUMINT = i.NUMINT inner join REF p on p.NUMREF = i.NUMREF"
               " left join LOCAL l on l.LOCAL = d.LOCAL left join FILIAL f on f.FILIAL = l.FILIAL"
               " left join TRANSPORTADORA t on t.Transportadora = d.TRANSPORTE left join CADASTRO ct on ct.NUMCAD = d.TRANSPORTE"
               " %3"
               // the month by the calendar, whatever time (or none) the issue date keeps
               " where %4 and l.FILIAL = :FILIAL and DATEDIFF(month, d.DATAEMI, :DATAREF) = 0"
               " and nullif(p.ProdutoANP, '') is not null and nullif(d.[OperaçãoANP], '') is not null"
               " and coalesce(d.SITPGTO, '') <> 'C'")
        .arg(QString::fromLatin1(itens), QString::fromLatin1(documento), juncoes, condicao);
}

// The exits or the entries: the party `pc` with its ANP installation; `semTerceiro` the kind
// whose line has no third party and takes the product's destination code.
QString BlocoDaParteDoDPMP(const char *documento, const char *itens, const char *tabelaDaParte, const char *chaveDaParte,
                     const char *colunaDaParte, const char *semTerceiro, const QString &condicao)
{
    QHash<QString, QString> e = ComunsDoDPMP();
    const QString k = QString::fromUtf8(semTerceiro);
    const QString semInstalacao = QString::fromUtf8("nullif(pc.[Instalação2ANP], '') is null");
    // The null of the first branch ends as the column's null value, since BlocoDoDPMP wraps the
    // whole expression in coalesce. For the other kinds the party itself is named when it has no
    // installation code; when it has one, that code goes out in Instalação2ANP and the carrier is
    // named here.
    const auto terceiro = [&](const QString &daParte, const QString &doTransportador) {
        return QStringLiteral("case when d.TIPO = '%1' then null when %2 then %3 else %4 end").arg(k, semInstalacao, daParte, doTransportador);
    };
    e[QString::fromUtf8("Instalação2ANP")] = QString::fromUtf8("case when d.TIPO = '%1' then '0' else pc.[Instalação2ANP] end").arg(k);
    e[QString::fromUtf8("IdentificaçãoTerceiro")] = terceiro(QStringLiteral("c.CGCCPF"), QStringLiteral("ct.CGCCPF"));
    e[QString::fromUtf8("Município")] = terceiro(QString::fromUtf8("pc.[CódigoANPMunicípio]"), QString::fromUtf8("t.[CódigoANPMunicípio]"));
    e[QString::fromUtf8("AtividadeEconômica")] =
        terceiro(QString::fromUtf8("pc.[CódigoANPAtividadeEcon]"), QString::fromUtf8("t.[CódigoANPAtividadeEcon]"));
    // A return points to the document it reverses: Devolução takes the operation of the entry in
    // DocEntradaEstornado, Retorno that of the exit in DocSaidaEstornado. When the outer joins
    // below find no such document the value is null and is written as '0'.
    e[QString::fromUtf8("ProdutoOUOperaçãoResultante")] =
        QString::fromUtf8("case d.TIPO when 'Devolução' then de.[OperaçãoANP] when 'Retorno' then ds.[OperaçãoANP]"
                          " when '%1' then p.ProdutoANPDestino else '0' end")
            .arg(k);
    // The party's number is joined twice: `c` gives the CGCCPF of the general register and `pc`
    // the ANP codes of the client or supplier table.
    const QString juncoes = QStringLiteral("left join CADASTRO c on c.NUMCAD = d.%3 left join %1 pc on pc.%2 = d.%3"
                                           " left join DOCPAG de on de.NUMINT = d.DocEntradaEstornado"
                                           " left join DOCREC ds on ds.NUMINT = d.DocSaidaEstornado")
                                .arg(QString::fromLatin1(tabelaDaParte), QString::fromLatin1(chaveDaParte), QString::fromLatin1(colunaDaParte));
    return BlocoDoDPMP(e, DeOndeDoDPMP(documento, itens, juncoes, condicao));
}

QString MovimentoDoDPMP()
{
    // A transfer takes its second installation from the destination place and its third party from
    // the carrier, whatever the installation codes are. ProdutoOUOperaçãoResultante gets no
    // expression, so it is '0' in this block.
    QHash<QString, QString> transferencia = ComunsDoDPMP();
    transferencia[QString::fromUtf8("Instalação2ANP")] = QString::fromUtf8("ld.[Instalação2ANP]");
    transferencia[QString::fromUtf8("IdentificaçãoTerceiro")] = QStringLiteral("ct.CGCCPF");
    transferencia[QString::fromUtf8("Município")] = QString::fromUtf8("t.[CódigoANPMunicípio]");
    transferencia[QString::fromUtf8("AtividadeEconômica")] = QString::fromUtf8("t.[CódigoANPAtividadeEcon]");
    // Transfers are kept in DOCREC like the other exits, so the first block leaves out the kind
    // that the third one selects and no item is read twice. The union all keeps two equal item
    // lines of one document; a plain union would merge them and lower the totals. The queries
    // built around this text refer to it by the alias `m`.
    return QStringLiteral("(") +
           BlocoDaParteDoDPMP("DOCREC", "DOCRECIT", "CLIENTE", "CLIENTE", "CLIENTE", "Saída", QString::fromUtf8("d.TIPO <> 'Transferência'")) +
           QStringLiteral(" union all ") +
           BlocoDaParteDoDPMP("DOCPAG", "DOCPAGIT", "FORNEC", "FORNECEDOR", "FORNECEDOR", "Simples remessa não tributada", QStringLiteral("1 = 1")) +
           QStringLiteral(" union all ") +
           BlocoDoDPMP(transferencia, DeOndeDoDPMP("DOCREC", "DOCRECIT", QStringLiteral("left join LOCAL ld on ld.LOCAL = d.DESTINO"),
                                       QString::fromUtf8("d.TIPO = 'Transferência'"))) +
           QStringLiteral(") m");
}

QString ColunasDoMovimentoDPMP()
{
    QStringList c;
    for (const TColunaDoDPMP &col : kColunasDoDPMP)
        c << QStringLiteral("m.") + ColunaDoDPMP(col.Nome);
    return c.join(QStringLiteral(", "));
}

// The totals' constant ANP columns.
const char *const kConstantesDosTotaisDPMP =
    "'0000000' as [Instalação2ANP], 0 as [Veículo], '00000000000000' as [IdentificaçãoTerceiro], '0' as [Município],"
    " '0' as [AtividadeEconômica], '0' as [País], '0' as LI, 0 as DI, 0 as [Número NF], '00' as [Série NF],"
    " '0' as [ServiçoAcordado], '0' as [CaracterísticaFQProduto], '0' as [Método], '0' as UnidadeMedida,"
    " 0 as [ValorCaracterística], '0' as [ProdutoOUOperaçãoResultante], 0 as RecipienteGLP, '1' as Modal";

QString TotaisDoDPMP(const QString &classe, const QString &operacao)
{
    // Only `classe` is in the group by, so `operacao` must be built from that same expression and
    // constants, or SQL Server rejects the query. The arguments are replaced in a single pass,
    // which fills each %1 and does not look for markers inside the inserted movement.
    return QString::fromUtf8("select m.ProdutoANP, %1 as [Classe da OperaçãoANP], %2 as [OperaçãoANP], sum(m.QtdeANP) as TotalQtde,"
                             " sum(m.QtdeKG) as TotalQtdeKG, m.[MêsReferência], m.[AnoReferência], m.Filial, m.[CódigoARIANP],"
                             " m.[Instalação1ANP], m.[MassaEspecífica], %3 from %4"
                             " group by m.ProdutoANP, %1, m.[MêsReferência], m.[AnoReferência], m.Filial, m.[CódigoARIANP],"
                             " m.[Instalação1ANP], m.[MassaEspecífica]"
                             " order by m.ProdutoANP, %1")
        .arg(classe, operacao, QString::fromUtf8(kConstantesDosTotaisDPMP), MovimentoDoDPMP());
}

QDateTime DiaDoDPMP(const QDate &d)
{
    return QDateTime(d, QTime(0, 0));
}

}

std::span<const TColunaDoDPMP> ColunasDoDPMP()
{
    return kColunasDoDPMP;
}

QStringList ConjuntosDoDPMP()
{
    return {QStringLiteral("RegistroControle"), QStringLiteral("RegistroMovimentacao"), QStringLiteral("qryTotais998"),
            QStringLiteral("qryTotalGeral"), QStringLiteral("qryEstoque")};
}

// Without a given connection ModuloDados must already exist. The SQL is fixed here for the life of
// the object; the parameters get their values in AbrirConjuntos.
TArquivoDPMPGerar::TArquivoDPMPGerar(db::Connection *conexao) : conexao_(conexao ? conexao : &ModuloDados->Empresa)
{
    for (db::Dataset *d : {&RegistroControle, &RegistroMovimentacao, &qryTotais998, &qryTotalGeral, &qryEstoque}) {
        d->setConnection(conexao_);
        d->setLockType(db::LockType::ReadOnly);
        d->setCommandTimeout(0);
    }
    RegistroControle.setSql(QStringLiteral("select * from FILIAL where Filial = :FILIAL"));
    RegistroMovimentacao.setSql(QStringLiteral("select ") + ColunasDoMovimentoDPMP() + QStringLiteral(" from ") + MovimentoDoDPMP() +
                                QString::fromUtf8(" order by m.ProdutoANP, m.[Emissão NF], m.Numint"));
    // Operation 1012003, for instance, is grouped under 1012 and its total goes out as 1012998.
    qryTotais998.setSql(TotaisDoDPMP(QString::fromUtf8("substring(m.[OperaçãoANP], 1, 4)"), QString::fromUtf8("substring(m.[OperaçãoANP], 1, 4) + '998'")));
    // Here the class is the fourth character alone: 1012003 falls in class 2 and its total is
    // written as 4012998, the code that any character other than '1' takes.
    qryTotalGeral.setSql(TotaisDoDPMP(QString::fromUtf8("substring(m.[OperaçãoANP], 4, 1)"),
                                QString::fromUtf8("case when substring(m.[OperaçãoANP], 4, 1) = '1' then '4011998' else '4012998' end")));
    // The closing stock is the opening stock of the first day of the next month. The products are
    // the distinct ones of the movement, so a product on many notes gives one row and a product
    // that did not move in the month gives none. The kilograms use the movement's own factor: a
    // stock of 20 with factor 13 gives 260.
    qryEstoque.setSql(QString::fromUtf8(
                          "select e.Numref, e.ProdutoANP, e.Filial, e.[CódigoARIANP], e.[Instalação1ANP], e.[MassaEspecífica],"
                          " '3010003' as [OperaçãoANPInicial], '3020003' as [OperaçãoANPFinal], '0000000' as [Instalação2ANP],"
                          " e.EstoqueInicial, e.EstoqueInicial * e.FatorKG as EstoqueInicialKG,"
                          " e.EstoqueFinal, e.EstoqueFinal * e.FatorKG as EstoqueFinalKG"
                          " from (select s.*, dbo.FBuscarEstoqueInicialNaFilial(s.Filial, s.Numref, :DATAREF, null, null, null) as EstoqueInicial,"
                          " dbo.FBuscarEstoqueInicialNaFilial(s.Filial, s.Numref, :DATASEGUINTE, null, null, null) as EstoqueFinal"
                          " from (select distinct m.Numref, m.ProdutoANP, m.Filial, m.[CódigoARIANP], m.[Instalação1ANP],"
                          " m.[MassaEspecífica], m.FatorKG from ") +
                      MovimentoDoDPMP() + QStringLiteral(") s) e order by e.ProdutoANP, e.Numref"));
}

// Names match without regard to case, and an unknown one gives null. The dataset returned still
// belongs to the generator; the const_cast is there because the method is const while its result
// is not.
db::Dataset *TArquivoDPMPGerar::Conjunto(const QString &nome) const
{
    for (const db::Dataset *d : {&RegistroControle, &RegistroMovimentacao, &qryTotais998, &qryTotalGeral, &qryEstoque})
        if (d->name().compare(nome, Qt::CaseInsensitive) == 0)
            return const_cast<db::Dataset *>(d);
    return nullptr;
}

void TArquivoDPMPGerar::AbrirConjuntos(const QString &filial, const QDate &mes)
{
    // Any day of the month will do, as it is brought back to the first: 15 December 2023 gives 1
    // December 2023 in DATAREF and 1 January 2024 in DATASEGUINTE.
    const QDate primeiro(mes.year(), mes.month(), 1);
    for (db::Dataset *d : {&RegistroControle, &RegistroMovimentacao, &qryTotais998, &qryTotalGeral, &qryEstoque}) {
        // Closing first lets a second call read again with other values. The parameters are
        // matched by name because the datasets do not share them all: RegistroControle has only
        // FILIAL, and DATASEGUINTE exists in qryEstoque alone.
        d->close();
        for (db::Param &p : d->params()) {
            if (p.name().compare(QStringLiteral("FILIAL"), Qt::CaseInsensitive) == 0)
                p.setValue(filial.trimmed());
            else if (p.name().compare(QStringLiteral("DATAREF"), Qt::CaseInsensitive) == 0)
                p.setValue(DiaDoDPMP(primeiro));
            else if (p.name().compare(QStringLiteral("DATASEGUINTE"), Qt::CaseInsensitive) == 0)
                p.setValue(DiaDoDPMP(primeiro.addMonths(1)));
        }
        d->open();
    }
}

TModeloDoArquivoFiscal TArquivoDPMPGerar::Modelo() const
{
    db::Dataset p(QStringLiteral("Parfn"));
    p.setConnection(conexao_);
    p.setLockType(db::LockType::ReadOnly);
    p.setSql(QStringLiteral("select ModeloArquivoDPMP from PARFN"));
    p.open();
    // No row in PARFN and a blank column both end as an empty template, which is refused below.
    const QByteArray modelo = p.isEmpty() ? QByteArray() : p.fieldByName(QStringLiteral("ModeloArquivoDPMP")).value().toByteArray();
    // the ANP's layout comes with the installation: there is no built-in one
    if (modelo.trimmed().isEmpty())
        throw db::Error(QString::fromUtf8("O modelo do arquivo DPMP não foi informado nas opções do sistema"));
    return TModeloDoArquivoFiscal::Ler(modelo);
}

QStringList TArquivoDPMPGerar::Linhas(const TModeloDoArquivoFiscal &modelo, const QDate &mes)
{
    // The datasets are read as AbrirConjuntos left them, so it must have run before, with the same
    // month; otherwise the template's DATAREF and the data would disagree.
    return LinhasDoModelo(modelo, *this, {{QStringLiteral("DATAREF"), QDate(mes.year(), mes.month(), 1)}});
}

void TArquivoDPMPGerar::MontarArquivoDPMP(const QString &filial, const QDate &mes, const QString &arquivo)
{
    // The template comes first, so that a missing one stops the run before any movement query is
    // made.
    const TModeloDoArquivoFiscal modelo = Modelo();
    AbrirConjuntos(filial, mes);
    const QByteArray bytes = ConteudoDoArquivo(Linhas(modelo, mes));
    os::AtomicFile f(arquivo.trimmed());
    // The chain stops at its first failure, so a write that stored fewer bytes than asked for
    // never reaches the commit.
    if (!f.open() || f.write(bytes) != bytes.size() || !f.commit())
        throw db::Error(QString::fromUtf8("Não foi possível gravar o arquivo '%1': %2").arg(arquivo.trimmed(), f.failure()));
}

}
