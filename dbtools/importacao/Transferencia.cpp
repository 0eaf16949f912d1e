#include "dbtools/importacao/Transferencia.h"

#include "Repositorio/core/Dicionario.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/TextoSQL.h"
#include "dbtools/importacao/ConversaoDeCampos.h"
#include "platform/db/Catalog.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/NamedValues.h"
#include "platform/db/Param.h"

#include <QHash>
#include <limits>
#include <QSet>

namespace dbtools {

namespace {

// One row of the origin as its insert into the destination: every non-null value the
// destination has a column for, bound.
struct TLinha {
    QStringList nomes, marcas;
    QVariantList valores;
};

QVariant ValorParaColuna(const db::ColumnInfo &c, const QVariant &v)
{
    // a text into a column of another kind is read as that kind ("1234,5" a number)
    if (v.typeId() == QMetaType::QString && !db::isTextColumn(c))
        return ValorDaColuna(c, v.toString());
    return v;
}

QString Insercao(const QString &tabela, const TLinha &l)
{
    QStringList parametros;
    for (const QString &m : l.marcas)
        parametros << u':' + m;
    return QStringLiteral("insert into %1 (%2) values (%3)").arg(QuotarIdentificador(tabela), l.nomes.join(u','), parametros.join(u','));
}

int Inserir(db::Connection &destino, const QString &sql, const TLinha &l)
{
    db::Params p;
    for (qsizetype k = 0; k < l.marcas.size(); ++k)
        p.add(db::Param(l.marcas[k])).setValue(l.valores[k]);
    return destino.execute(sql, p);
}

bool Numerada(const TInfoTabelaDicionario &tabela, const db::ColumnInfo &c)
{
    if (c.identity)
        return true;
    const TInfoCampoDicionario *i = ObterInfoCampoDaTabela(c.name, &tabela);
    return i && i->Tipo == 'S';
}

qint64 Contar(db::Connection &c, const QString &tabela)
{
    return db::firstRow(c, QStringLiteral("select count(*) from ") + QuotarIdentificador(tabela), {}).value(0).toLongLong();
}

// The destination's numbering follows the copied identities, also when the table stopped.
struct TNumeracao {
    db::Connection &c;
    QString tabela;
    bool ajustar = false;
    ~TNumeracao()
    {
        try {
            if (ajustar)
                db::resetIdentity(c, tabela);
        } catch (const std::exception &) {
        }
    }
};

// The columns a copied row never takes from the origin: the destination's own revision and the
// general database it names (the origin's would send the next connection to update a database
// already at this revision, or to the origin's general database).
const std::vector<std::pair<const char *, QStringList>> &ColunasDoDestino()
{
    static const std::vector<std::pair<const char *, QStringList>> colunas{
        {"PEMPRESA", {QStringLiteral("Geral"), QStringLiteral("RevisaoDoBD"), QStringLiteral("RevisaoDoSistema")}},
    };
    return colunas;
}

// The destination's values of those columns, read before its rows go and written back after.
struct TValoresMantidos {
    QStringList colunas;
    QVariantList valores;

    static TValoresMantidos Ler(db::Connection &c, const QString &tabela)
    {
        TValoresMantidos m;
        for (const auto &[t, colunas] : ColunasDoDestino())
            if (tabela.compare(QLatin1String(t), Qt::CaseInsensitive) == 0) {
                QStringList citadas;
                for (const QString &k : colunas)
                    citadas << QuotarIdentificador(k);
                const QVariantList linha = db::firstRow(
                    c, QStringLiteral("select top 1 %1 from %2").arg(citadas.join(u','), QuotarIdentificador(tabela)), {});
                if (!linha.isEmpty()) {
                    m.colunas = colunas;
                    m.valores = linha;
                }
            }
        return m;
    }
    void Escrever(db::Connection &c, const QString &tabela) const
    {
        if (colunas.isEmpty())
            return;
        QStringList atribuicoes;
        db::Params p;
        for (qsizetype i = 0; i < colunas.size(); ++i) {
            atribuicoes << QStringLiteral("%1 = :p%2").arg(QuotarIdentificador(colunas[i])).arg(i + 1);
            p.add(db::Param(QStringLiteral("p%1").arg(i + 1))).setValue(valores[i]);
        }
        c.execute(QStringLiteral("update %1 set %2").arg(QuotarIdentificador(tabela), atribuicoes.join(QStringLiteral(", "))), p);
    }
};

}

void AbrirOrigem(db::Connection &origem, const QString &conexao, const std::vector<const db::Connection *> &destinos)
{
    origem.close();
    origem.setConnectionString(conexao);
    origem.setCommandTimeout(0);
    origem.open();
    for (const db::Connection *d : destinos)
        if (d && d->isConnected() && d->sessionPtr() == origem.sessionPtr()) {
            origem.close();
            throw EErro(QString::fromUtf8("O banco de dados origem é o próprio banco de dados de destino"));
        }
    // nothing of the run can change the origin
    if (origem.parsed().isSqlite())
        origem.executeNative(QStringLiteral("PRAGMA query_only = ON"));
    else
        origem.executeNative(QStringLiteral("SET SESSION CHARACTERISTICS AS TRANSACTION READ ONLY"));
}

std::vector<const TInfoTabelaDicionario *> OrdenarPelasChaves(const db::Connection &destino,
                                                              const std::vector<const TInfoTabelaDicionario *> &tabelas)
{
    const db::Catalog catalogo(destino);
    QHash<QString, qsizetype> posicao;
    for (qsizetype i = 0; i < qsizetype(tabelas.size()); ++i)
        posicao.insert(tabelas[size_t(i)]->Nome.toUpper(), i);
    std::vector<QSet<qsizetype>> pais(tabelas.size());
    for (size_t i = 0; i < tabelas.size(); ++i) {
        const std::optional<QString> nome = catalogo.findTable(tabelas[i]->Nome);
        if (!nome)
            continue;
        for (const db::ForeignKeyInfo &fk : catalogo.foreignKeys(*nome)) {
            const auto p = posicao.constFind(fk.referencedTable.toUpper());
            if (p != posicao.constEnd() && *p != qsizetype(i))
                pais[i].insert(*p);
        }
    }
    // repeatedly the first table of the dictionary whose parents are all placed
    std::vector<const TInfoTabelaDicionario *> r;
    std::vector<bool> posta(tabelas.size(), false);
    while (r.size() < tabelas.size()) {
        size_t escolhida = tabelas.size();
        for (size_t i = 0; i < tabelas.size() && escolhida == tabelas.size(); ++i) {
            if (posta[i])
                continue;
            bool pronta = true;
            for (qsizetype p : pais[i])
                pronta = pronta && posta[size_t(p)];
            if (pronta)
                escolhida = i;
        }
        if (escolhida == tabelas.size())   // a cycle: the first left
            for (size_t i = 0; i < tabelas.size() && escolhida == tabelas.size(); ++i)
                if (!posta[i])
                    escolhida = i;
        posta[escolhida] = true;
        r.push_back(tabelas[escolhida]);
    }
    return r;
}

TResultadoDaCopia ImportarTabela(db::Connection &origem, db::Connection &destino, const TInfoTabelaDicionario &tabela,
                                 const TAndamentoDaImportacao &andamento)
{
    TValoresMantidos mantidos;
    const QString T = tabela.Nome;
    if (TabelasNaoCopiadas().contains(T, Qt::CaseInsensitive))
        return {};
    if (const std::optional<QString> n = db::Catalog(destino).findTable(T))
        mantidos = TValoresMantidos::Ler(destino, *n);
    const std::vector<db::ColumnInfo> colunas = PrepararTabelaDestino(destino, tabela);
    const QString nomeDestino = *db::Catalog(destino).findTable(T);
    const std::optional<QString> nomeOrigem = db::Catalog(origem).findTable(T);
    if (!nomeOrigem)
        throw EErro(QString::fromUtf8("A tabela \"%1\" não existe no banco de dados origem").arg(T));
    qint64 total = 0;
    try {
        total = Contar(origem, *nomeOrigem);
    } catch (const std::exception &) {
    }
    db::Dataset o(QStringLiteral("Origem"));
    o.setConnection(&origem);
    o.setCommandTimeout(0);
    o.setForwardOnly(true);
    o.setSql(QStringLiteral("select * from ") + QuotarIdentificador(*nomeOrigem));
    o.open();
    if (total > 0 && andamento.MaximoDaTabela)
        andamento.MaximoDaTabela(int(std::min<qint64>(total, std::numeric_limits<int>::max())));

    // each field of the origin with its column, once
    std::vector<const db::ColumnInfo *> destinos;
    QStringList faltando;
    for (int i = 0; i < o.fieldCount(); ++i) {
        const db::ColumnInfo *c = nullptr;
        for (const db::ColumnInfo &k : colunas)
            if (!c && k.name.compare(o.field(i).fieldName(), Qt::CaseInsensitive) == 0)
                c = &k;
        if (!c)
            faltando << o.field(i).fieldName();
        destinos.push_back(c);
    }
    TNumeracao numeracao{destino, nomeDestino};
    for (const db::ColumnInfo &c : colunas)
        numeracao.ajustar = numeracao.ajustar || Numerada(tabela, c);

    TResultadoDaCopia r;
    bool faltasListadas = false;
    destino.beginTransaction();
    try {
        for (; !o.eof(); o.next()) {
            if (andamento.cancelado())
                break;
            TLinha l;
            QString campo, recusa, campoRecusado;
            bool parar = false;
            try {
                for (int i = 0; i < o.fieldCount(); ++i) {
                    const db::ColumnInfo *c = destinos[size_t(i)];
                    if (!c)
                        continue;
                    const db::Field &f = o.field(i);
                    campo = f.fieldName();
                    const QVariant v = f.value();
                    const TInfoCampoDicionario *info = ObterInfoCampoDaTabela(c->name, &tabela);
                    if (info && info->Tipo == 'F' && f.isStringType() && f.size() == 8 && c->type == db::ColumnType::Double)
                        throw EErro(QString::fromUtf8("A tabela \"%1\" contém campos tipo DOUBLE, você deve marcar a opção 'Versão DOS' "
                                                      "para fazer a importação corretamente")
                                        .arg(*nomeOrigem));
                    if (!v.isNull() && !v.toString().trimmed().isEmpty() && c->name.compare(QLatin1String("VCTOS"), Qt::CaseInsensitive) == 0)
                        throw EErro(QString::fromUtf8("A tabela \"%1\" possui o campo VCTOS preenchido, você deve marcar a opção 'Versão DOS' "
                                                      "para fazer a importação corretamente")
                                        .arg(*nomeOrigem));
                    if (v.isNull())
                        continue;
                    l.nomes << QuotarIdentificador(c->name);
                    l.marcas << QStringLiteral("p%1").arg(l.marcas.size() + 1);
                    try {
                        l.valores << ValorParaColuna(*c, v);
                    } catch (const std::exception &e) {
                        // a value the column cannot take refuses its row, as the database would
                        if (recusa.isEmpty()) {
                            recusa = MensagemDaExcecao(e);
                            campoRecusado = campo;
                        }
                        l.valores << v;
                    }
                }
            } catch (const std::exception &e) {
                andamento.erro(*nomeOrigem, campo, MensagemDaExcecao(e), {});
                parar = true;
            }
            if (parar)
                break;
            if (!recusa.isEmpty()) {
                ++r.Recusadas;
                andamento.erro(*nomeOrigem, campoRecusado, recusa, TextoDoComando(Insercao(nomeDestino, l), l.marcas, l.valores));
            } else if (!l.nomes.isEmpty()) {
                const QString sql = Insercao(nomeDestino, l);
                try {
                    Inserir(destino, sql, l);
                    ++r.Copiadas;
                } catch (const std::exception &e) {
                    ++r.Recusadas;
                    andamento.erro(*nomeOrigem, {}, MensagemDaExcecao(e), TextoDoComando(sql, l.marcas, l.valores));
                }
            }
            if (!faltando.isEmpty() && !faltasListadas) {
                andamento.erro(*nomeOrigem, {}, QString::fromUtf8("Campos não encontrados na tabela de destino: ") + faltando.join(u';'), {});
                faltasListadas = true;
            }
            if (total > 0 && andamento.AvancarTabela)
                andamento.AvancarTabela();
        }
        if (r.Copiadas > 0)
            mantidos.Escrever(destino, nomeDestino);
        if (numeracao.ajustar && r.Copiadas > 0)
            db::resetIdentity(destino, nomeDestino);
        numeracao.ajustar = false;
        destino.commit();
    } catch (...) {
        if (destino.inTransaction())
            destino.rollback();
        throw;
    }
    return r;
}

const QStringList &TabelasNaoCopiadas()
{
    static const QStringList tabelas{QStringLiteral("ConexoesDoPrograma")};
    return tabelas;
}

const QStringList &TabelasDoBancoNovo()
{
    static const QStringList tabelas{QStringLiteral("PEMPRESA"), QStringLiteral("PARFN"), QStringLiteral("PARHIS"), QStringLiteral("PARFROTA"),
                                     QStringLiteral("OPERADOR"), QStringLiteral("COD_SER"), QStringLiteral("cod_ser_reinf")};
    return tabelas;
}

QStringList TabelasComLinhas(db::Connection &destino)
{
    const db::Catalog catalogo(destino);
    QStringList r;
    const auto &tabelas = TabelasDoDicionario();
    for (size_t i = 0; i < tabelas.size() && !tabelas[i].Nome.isNull(); ++i) {
        if (TabelasDoBancoNovo().contains(tabelas[i].Nome, Qt::CaseInsensitive) ||
            TabelasNaoCopiadas().contains(tabelas[i].Nome, Qt::CaseInsensitive))
            continue;
        const std::optional<QString> nome = catalogo.findTable(tabelas[i].Nome);
        if (!nome)
            continue;
        if (!db::firstRow(destino, QStringLiteral("select top 1 1 from ") + QuotarIdentificador(*nome), {}).isEmpty())
            r << *nome;
    }
    return r;
}

namespace {

// One table of the transfer; raises what ends the table.
void TransferirTabela(db::Connection &origem, db::Connection &destino, const TInfoTabelaDicionario &tabela,
                      const TAndamentoDaImportacao &andamento)
{
    const QString T = tabela.Nome;
    const std::optional<QString> nomeOrigem = db::Catalog(origem).findTable(T);
    if (!nomeOrigem)
        return;   // the origin's version had no such table
    const db::Catalog catalogo(destino);
    const std::optional<QString> nomeDestino = catalogo.findTable(T);
    if (!nomeDestino)
        throw EErro(QStringLiteral("Tabela destino %1 não existe no banco de dados").arg(T));
    const std::vector<db::ColumnInfo> colunas = catalogo.columns(*nomeDestino);
    db::Dataset o(QStringLiteral("Origem"));
    o.setConnection(&origem);
    o.setCommandTimeout(0);
    o.setForwardOnly(true);
    o.setSql(QStringLiteral("select * from ") + QuotarIdentificador(*nomeOrigem));
    o.open();
    if (o.eof())
        return;   // nothing to bring: the destination keeps its rows
    std::vector<const db::ColumnInfo *> destinos;
    for (int i = 0; i < o.fieldCount(); ++i) {
        const db::ColumnInfo *c = nullptr;
        for (const db::ColumnInfo &k : colunas)
            if (!c && k.name.compare(o.field(i).fieldName(), Qt::CaseInsensitive) == 0)
                c = &k;
        destinos.push_back(c);
    }
    TNumeracao numeracao{destino, *nomeDestino};
    for (const db::ColumnInfo &c : colunas)
        numeracao.ajustar = numeracao.ajustar || Numerada(tabela, c);

    destino.beginTransaction();
    try {
        // the rows a new database came with give way to the origin's
        const TValoresMantidos mantidos = TValoresMantidos::Ler(destino, *nomeDestino);
        destino.execute(QStringLiteral("delete from ") + QuotarIdentificador(*nomeDestino));
        bool avisado = false;
        for (; !o.eof(); o.next()) {
            if (!avisado && andamento.cancelado()) {
                if (andamento.Fase)
                    andamento.Fase(QString::fromUtf8("Transferência será cancelada, aguarde..."));
                avisado = true;
            }
            TLinha l;
            QString sql;
            try {
                for (int i = 0; i < o.fieldCount(); ++i) {
                    const db::ColumnInfo *c = destinos[size_t(i)];
                    const QVariant v = o.field(i).value();
                    if (!c || v.isNull())
                        continue;
                    l.nomes << QuotarIdentificador(c->name);
                    l.marcas << QStringLiteral("p%1").arg(l.marcas.size() + 1);
                    l.valores << ValorParaColuna(*c, v);
                }
                if (l.nomes.isEmpty())
                    continue;
                sql = Insercao(*nomeDestino, l);
                Inserir(destino, sql, l);
            } catch (const std::exception &e) {
                andamento.erro(*nomeDestino, {}, *nomeDestino + QStringLiteral(": ") + MensagemDaExcecao(e),
                               sql.isEmpty() ? QString() : TextoDoComando(sql, l.marcas, l.valores));
            }
        }
        mantidos.Escrever(destino, *nomeDestino);
        if (numeracao.ajustar)
            db::resetIdentity(destino, *nomeDestino);
        numeracao.ajustar = false;
        destino.commit();
    } catch (...) {
        if (destino.inTransaction())
            destino.rollback();
        throw;
    }
}

}

TResultadoDaTransferencia TransferirTabelas(db::Connection &origem, db::Connection &destino, const TAndamentoDaImportacao &andamento)
{
    if (const QStringList cheias = TabelasComLinhas(destino); !cheias.isEmpty())
        throw EErro(QString::fromUtf8("A transferência só é feita para um banco de dados novo; o banco de dados destino já tem registros em: ") +
                    cheias.join(QStringLiteral(", ")));
    std::vector<const TInfoTabelaDicionario *> tabelas;
    const auto &dicionario = TabelasDoDicionario();
    for (size_t i = 0; i < dicionario.size() && !dicionario[i].Nome.isNull(); ++i)
        if (!TabelasNaoCopiadas().contains(dicionario[i].Nome, Qt::CaseInsensitive))
            tabelas.push_back(&dicionario[i]);
    tabelas = OrdenarPelasChaves(destino, tabelas);

    TResultadoDaTransferencia r;
    if (andamento.MaximoGeral)
        andamento.MaximoGeral(int(tabelas.size()));
    for (const TInfoTabelaDicionario *t : tabelas) {
        if (andamento.AvancarGeral)
            andamento.AvancarGeral();
        if (andamento.cancelado()) {
            r.Cancelada = true;
            break;
        }
        if (andamento.Fase)
            andamento.Fase(QStringLiteral("Transferindo tabela \"%1\" - %2...").arg(t->Nome, t->Descricao));
        try {
            TransferirTabela(origem, destino, *t, andamento);
        } catch (const std::exception &e) {
            ++r.TabelasComErro;
            andamento.erro(t->Nome, {}, t->Nome + QStringLiteral(": ") + MensagemDaExcecao(e), {});
        }
    }
    if (andamento.Fase)
        andamento.Fase(FaseFinalDaTransferencia(r));
    return r;
}

QString FaseFinalDaTransferencia(const TResultadoDaTransferencia &r)
{
    if (r.Cancelada)
        return QString::fromUtf8("Transferência cancelada");
    if (r.TabelasComErro == 0)
        return QString::fromUtf8("Transferência concluída com sucesso");
    return QString::fromUtf8("Transferência concluída com ocorrências(s), %1 tabela(s) devem ser verificadas").arg(r.TabelasComErro);
}

}
