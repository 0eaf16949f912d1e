#include "banking/serasa/RemessaSerasa.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "banking/ArquivosAposCommit.h"
#include "banking/LeiauteFixo.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"

#include <algorithm>
#include <map>

namespace {

constexpr int kRegistroSerasa = 100;

// The four records of the RELATO layout.
constexpr TCampoFixo kHeaderSerasa[] = {
    {1, 2, 'A', "'00'"},     {3, 20, 'A', "'RELATO COMP NEGOCIOS'"}, {23, 14, 'N', "CNPJ"},
    {37, 8, 'D', "Inicio"},  {45, 8, 'D', "Fim"},                    {53, 1, 'A', "Periodicidade"},
    {69, 3, 'A', "'000'"},
};
constexpr TCampoFixo kClienteSerasa[] = {
    {1, 2, 'A', "'01'"}, {3, 14, 'N', "CGCCPF"}, {17, 2, 'A', "'01'"}, {19, 8, 'A', "PrimeiraCompra"}, {27, 1, 'A', "TipoCliente"},
};
constexpr TCampoFixo kTituloSerasa[] = {
    {1, 2, 'A', "'01'"}, {3, 14, 'N', "CGCCPF"},  {17, 2, 'A', "'05'"},     {19, 10, 'N', "NrDuplicata"},
    {29, 8, 'D', "Emissao"}, {37, 13, 'V', "Valor"}, {50, 8, 'D', "Vencimento"}, {58, 8, 'A', "Pagamento"},
};
constexpr TCampoFixo kTrailerSerasa[] = {
    {1, 2, 'A', "'99'"}, {3, 11, 'N', "TotDetalhe"}, {58, 11, 'N', "TotTitulo"},
};

// A date that may be missing: 8 blanks then.
QString DataOuBrancos(const QDate &d) { return d.isValid() ? d.toString(QStringLiteral("yyyyMMdd")) : QString(); }

QDateTime Meianoite(const QDate &d) { return QDateTime(d, QTime(0, 0)); }
// The last moment of the day before. A day kept as a date alone or with its time lies after
// the eve's last moment and not after its own, in either engine (SQLite compares the texts).
QDateTime FimDaVespera(const QDate &d) { return QDateTime(d.addDays(-1), QTime(23, 59, 59, 999)); }

QDate DataDoCampo(const db::Dataset &d, const char *nome)
{
    const QVariant v = d.fieldByName(QString::fromLatin1(nome)).value();
    if (v.isNull())
        return {};
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    const QDateTime dt = v.toDateTime();
    return dt.isValid() ? dt.date() : QDate::fromString(v.toString().left(10), Qt::ISODate);
}

QString ColunaDaData(const QString &situacao)
{
    return situacao == u"Q" ? QStringLiteral("DataEnvioQuitado") : QStringLiteral("DataEnvioPendente");
}

}

QString SqlDosTitulosSerasa()
{
    return QString::fromUtf8(
        "select f.Tabela, f.Chave, f.NUMDOC, f.DATAEMI, f.Valor, f.DATAVENC, f.datapgto, c.CGCCPF, p.DatSai "
        "from DOCFINO f inner join TabelasQVR..CADASTRO c on c.NUMCAD = f.Numcad "
        "left outer join Primeiralctocredito p on p.NumCad = f.Numcad "
        "where f.Tabela in ('DOCREC', 'DOCRECVC')");
}

namespace {

// The titles of the branch and situation, from the send's period or from a remittance's date.
std::vector<TTituloSerasa> Selecionar(db::Connection &empresa, const TOpcoesDaRemessaSerasa &o)
{
    QString sql = SqlDosTitulosSerasa() + QStringLiteral(" and f.sitpgto = :SITUACAO and f.Filial = :FILIAL");
    const QString coluna = ColunaDaData(o.Situacao);
    if (o.Reenvio) {
        sql += QStringLiteral(" and exists (select 1 from DadosEnvioSerasa s where s.Chave = f.Chave and s.Tabela = f.Tabela"
                              " and s.%1 > :VESPERA and s.%1 <= :FIMDODIA)")
                   .arg(coluna);
    } else {
        sql += QStringLiteral(" and f.DATAEMI > :VESPERA and f.DATAEMI <= :FIMDODIA");
        // a pending title goes out once
        if (o.Situacao == u"P")
            sql += QStringLiteral(" and not exists (select 1 from DadosEnvioSerasa s where s.Chave = f.Chave and s.Tabela = f.Tabela)");
    }
    // the operator's filter names the selection's own columns
    if (!o.Condicao.trimmed().isEmpty())
        sql = QStringLiteral("select * from (%1) t where (%2)").arg(sql, o.Condicao);
    db::Dataset d;
    d.setConnection(&empresa);
    QStringList linhas{sql};
    if (ModuloDados)
        ModuloDados->SubstituirTabelasQVR(linhas);
    d.setSql(linhas);
    d.paramByName(QStringLiteral("SITUACAO")).setValue(o.Situacao);
    d.paramByName(QStringLiteral("FILIAL")).setValue(o.Filial);
    if (o.Reenvio) {
        d.paramByName(QStringLiteral("VESPERA")).setValue(FimDaVespera(o.DataReenvio));
        d.paramByName(QStringLiteral("FIMDODIA")).setValue(FimDaVespera(o.DataReenvio.addDays(1)));
    } else {
        d.paramByName(QStringLiteral("VESPERA")).setValue(FimDaVespera(o.Inicial));
        d.paramByName(QStringLiteral("FIMDODIA")).setValue(FimDaVespera(o.Final.addDays(1)));
    }
    d.open();
    std::vector<TTituloSerasa> r;
    for (; !d.eof(); d.next()) {
        TTituloSerasa t;
        t.Tabela = d.fieldByName(QStringLiteral("Tabela")).asString().trimmed().toUpper();
        t.Chave = d.fieldByName(QStringLiteral("Chave")).value().toLongLong();
        t.NumDoc = d.fieldByName(QStringLiteral("NUMDOC")).value();
        t.Emissao = DataDoCampo(d, "DATAEMI");
        t.Valor = d.fieldByName(QStringLiteral("Valor")).value().toDouble();
        t.Vencimento = DataDoCampo(d, "DATAVENC");
        t.Pagamento = DataDoCampo(d, "datapgto");
        t.CgcCpf = d.fieldByName(QStringLiteral("CGCCPF")).asString().trimmed();
        t.PrimeiraCompra = DataDoCampo(d, "DatSai");
        r.push_back(t);
    }
    return r;
}

QString CnpjDaFilial(db::Connection &empresa, const QString &filial)
{
    db::Dataset d;
    d.setConnection(&empresa);
    d.setSql(QStringLiteral("select (select max(CGC) from PEMPRESA) as CGC, (select max(ESTAB) from FILIAL where FILIAL = :FILIAL) as ESTAB"));
    d.paramByName(QStringLiteral("FILIAL")).setValue(filial);
    d.open();
    const QString cgc = d.field(0).asString().trimmed();
    return cgc.left(8) + d.field(1).asString().trimmed();
}

void Gravar(db::Connection &empresa, const QString &sql, const QString &tabela, qint64 chave, const QDate &hoje, qint64 sequencial)
{
    db::Params p;
    p.add(db::Param(QStringLiteral("TABELA"), db::FieldType::String)).setValue(tabela);
    p.add(db::Param(QStringLiteral("CHAVE"), db::FieldType::Integer)).setValue(chave);
    p.add(db::Param(QStringLiteral("HOJE"), db::FieldType::DateTime)).setValue(Meianoite(hoje));
    p.add(db::Param(QStringLiteral("ARQUIVO"), db::FieldType::String)).setValue(QString::number(sequencial));
    empresa.execute(sql, p);
}

}

void ValidarRemessaSerasa(const TOpcoesDaRemessaSerasa &o)
{
    bool ok = false;
    const int filial = o.Filial.trimmed().toInt(&ok);
    if (!ok || filial == 0)
        throw EErro(QStringLiteral("A filial deve ser informada"));
    if (o.Situacao != u"P" && o.Situacao != u"Q")
        throw EErro(QString::fromUtf8("A situação deve ser informada"));
    if (!QStringLiteral("DSQM").contains(o.Periodicidade) || o.Periodicidade.size() != 1)
        throw EErro(QStringLiteral("A periodicidade deve ser informada"));
    if (o.Arquivo.trimmed().isEmpty())
        throw EErro(QStringLiteral("O nome do arquivo deve ser informado"));
    if (o.Reenvio) {
        if (!o.DataReenvio.isValid())
            throw EErro(QStringLiteral("A data de reenvio deve ser informada"));
        return;
    }
    if (!o.Inicial.isValid())
        throw EErro(QStringLiteral("A data de inicial deve ser informada"));
    if (!o.Final.isValid())
        throw EErro(QStringLiteral("A data final deve ser informada"));
    if (o.Final < o.Inicial)
        throw EErro(QStringLiteral("A data final deve ser maior ou igual que a data inicial"));
}

qint64 ProximoSequencialSerasa(db::Connection &empresa)
{
    db::Dataset d;
    d.setConnection(&empresa);
    d.setSql(QStringLiteral("select Arquivo from DadosEnvioSerasa"));
    d.open();
    qint64 maior = -1;
    // compared as numbers: "10" comes after "9"
    for (; !d.eof(); d.next()) {
        bool ok = false;
        const qint64 n = d.field(0).asString().trimmed().toLongLong(&ok);
        if (ok)
            maior = std::max(maior, n);
    }
    return maior + 1;
}

QByteArray MontarArquivoSerasa(const QString &cnpjDaFilial, const QDate &inicio, const QDate &fim, const QString &periodicidade,
                               std::vector<TTituloSerasa> titulos, const QDate &hoje, int *clientes)
{
    std::stable_sort(titulos.begin(), titulos.end(), [](const TTituloSerasa &a, const TTituloSerasa &b) {
        // a CPF ranks as the 14 digits it is written with
        const QString x = a.CgcCpf.rightJustified(14, u'0'), y = b.CgcCpf.rightJustified(14, u'0');
        if (x != y)
            return x < y;
        if (a.Emissao != b.Emissao)
            return a.Emissao < b.Emissao;
        return a.NumDoc.toLongLong() < b.NumDoc.toLongLong();
    });
    QByteArray bytes = MontarRegistroFixo(kRegistroSerasa, {kHeaderSerasa},
                                          {{QStringLiteral("CNPJ"), cnpjDaFilial},
                                           {QStringLiteral("Inicio"), inicio},
                                           {QStringLiteral("Fim"), fim},
                                           {QStringLiteral("Periodicidade"), periodicidade}});
    int totDetalhe = 0, totTitulo = 0;
    const auto registro = [](std::span<const TCampoFixo> campos, const TValoresDoRegistro &valores, const TTituloSerasa &t) {
        try {
            return MontarRegistroFixo(kRegistroSerasa, {campos}, valores);
        } catch (const EErro &e) {
            // the layout has no room for it: the whole file is refused, naming the title
            throw EErro(QString::fromUtf8("Título %1 %2: %3").arg(t.Tabela).arg(t.Chave).arg(e.Mensagem()));
        }
    };
    for (size_t i = 0; i < titulos.size();) {
        const TTituloSerasa &primeiro = titulos[i];
        const QDate compra = primeiro.PrimeiraCompra;
        const bool antigo = compra.isValid() && compra.daysTo(hoje) > 365;
        bytes += registro(kClienteSerasa,
                          {{QStringLiteral("CGCCPF"), primeiro.CgcCpf},
                           {QStringLiteral("PrimeiraCompra"), DataOuBrancos(compra)},
                           {QStringLiteral("TipoCliente"), antigo ? QStringLiteral("1") : QStringLiteral("2")}},
                          primeiro);
        ++totDetalhe;
        for (; i < titulos.size() && titulos[i].CgcCpf == primeiro.CgcCpf; ++i) {
            const TTituloSerasa &t = titulos[i];
            bytes += registro(kTituloSerasa,
                              {{QStringLiteral("CGCCPF"), t.CgcCpf},
                               {QStringLiteral("NrDuplicata"), t.NumDoc},
                               {QStringLiteral("Emissao"), t.Emissao},
                               {QStringLiteral("Valor"), t.Valor},
                               {QStringLiteral("Vencimento"), t.Vencimento},
                               {QStringLiteral("Pagamento"), DataOuBrancos(t.Pagamento)}},
                              t);
            ++totTitulo;
        }
    }
    bytes += MontarRegistroFixo(kRegistroSerasa, {kTrailerSerasa},
                                {{QStringLiteral("TotDetalhe"), totDetalhe}, {QStringLiteral("TotTitulo"), totTitulo}});
    if (clientes)
        *clientes = totDetalhe;
    return bytes;
}

TRemessaSerasa GerarRemessaSerasa(db::Connection &empresa, const TOpcoesDaRemessaSerasa &o, const QDate &hoje)
{
    ValidarRemessaSerasa(o);
    TRemessaSerasa r;
    r.Avisos = PublicarArquivosPendentes(empresa);
    const std::vector<TTituloSerasa> titulos = Selecionar(empresa, o);
    if (titulos.empty())
        return r;
    QDate inicio = o.Inicial, fim = o.Final;
    if (o.Reenvio) {
        // the period of a re-send is that of its titles
        inicio = fim = titulos.front().Emissao;
        for (const TTituloSerasa &t : titulos) {
            if (t.Emissao.isValid() && (!inicio.isValid() || t.Emissao < inicio))
                inicio = t.Emissao;
            if (t.Emissao > fim)
                fim = t.Emissao;
        }
    }
    // the whole file is built before anything is recorded: a title it cannot carry refuses it
    r.Bytes = MontarArquivoSerasa(CnpjDaFilial(empresa, o.Filial), inicio, fim, o.Periodicidade, titulos, hoje, &r.Clientes);
    r.Titulos = int(titulos.size());

    const QString coluna = ColunaDaData(o.Situacao);
    std::map<std::pair<QString, qint64>, bool> jaQuitados;
    if (!o.Reenvio && o.Situacao == u"Q") {
        db::Dataset d;
        d.setConnection(&empresa);
        d.setSql(QStringLiteral("select Tabela, Chave from DadosEnvioSerasa where DataEnvioQuitado is not null"));
        d.open();
        for (; !d.eof(); d.next())
            jaQuitados[{d.field(0).asString().trimmed().toUpper(), d.field(1).value().toLongLong()}] = true;
    }
    // only the row of the remittance's situation moves: a title's pending row keeps its own date
    const QString atualizar = QStringLiteral("update DadosEnvioSerasa set %1 = :HOJE, Arquivo = :ARQUIVO "
                                             "where Tabela = :TABELA and Chave = :CHAVE and %1 is not null")
                                  .arg(coluna);
    const QString incluir = QStringLiteral("insert into DadosEnvioSerasa (Tabela, Chave, %1, Arquivo) values (:TABELA, :CHAVE, :HOJE, :ARQUIVO)").arg(coluna);
    TArquivosAposCommit arquivos(empresa);
    empresa.beginTransaction();
    try {
        for (const TTituloSerasa &t : titulos) {
            const bool atualiza = o.Reenvio || jaQuitados.count({t.Tabela, t.Chave}) > 0;
            Gravar(empresa, atualiza ? atualizar : incluir, t.Tabela, t.Chave, hoje, o.Sequencial);
        }
        QStringList nomes;
        for (const TTituloSerasa &t : titulos)
            nomes << QStringLiteral("%1 %2").arg(t.Tabela).arg(t.Chave);
        arquivos.Gravar(o.Arquivo, r.Bytes,
                        QString::fromUtf8("do Serasa de %1 (%2: %3)")
                            .arg(hoje.toString(QStringLiteral("dd/MM/yyyy")), Quantidade(nomes.size(), "título", "títulos"), nomes.join(QStringLiteral(", "))));
        empresa.commit();
    } catch (...) {
        if (empresa.inTransaction())
            empresa.rollback();
        arquivos.Descartar();
        throw;
    }
    arquivos.Publicar();
    r.Gerado = true;
    return r;
}
