/*
 * Loads xBase files into the tables of the data dictionary. ItensDaImportacao lists the work of a
 * mode and ExecutarImportacao runs the importer it is given over those items, with progress and
 * errors going out through TAndamentoDaImportacao. The append and the cash sales each run in one
 * transaction and register the SHA-256 of their content in ArquivosImportados, so the same content
 * is refused next time. The DOS import goes record by record, opens no transaction around its rows
 * and carries on past a refused one. Values are bound; TextoDoComando only renders a statement for
 * the error list.
 */
#include "dbtools/importacao/Importacao.h"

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
#include "platform/db/Transaction.h"
#include "platform/xbase/Dbf.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

namespace dbtools {

namespace {

// Only the last extension goes: "A.B.DBF" gives "A.B".
QString NomeSemExtensao(const QString &arquivo)
{
    return QFileInfo(arquivo).completeBaseName();
}

// The file of that name in the folder, in whatever case it was written.
QString ArquivoNaPasta(const QDir &pasta, const QString &nome)
{
    // The exact name wins; the folder is searched without regard to case only when it is missing.
    // If nothing matches, the path asked for is returned all the same, and opening it is what
    // fails.
    if (pasta.exists(nome))
        return pasta.filePath(nome);
    for (const QString &n : pasta.entryList(QDir::Files))
        if (n.compare(nome, Qt::CaseInsensitive) == 0)
            return pasta.filePath(n);
    return pasta.filePath(nome);
}

// The text of a field as the append reads it: from the table's OEM page when asked, else as
// ANSI (Windows' 1252). A header naming a Windows page is read in it either way: its text is
// ANSI already.
QString TextoDoCampo(const xbase::DbfTable &t, int i, bool converterOem)
{
    // Nonzero only when the header names a page that is not OEM. In that case the caller's choice
    // no longer matters and the header's page is used.
    const int ansi = xbase::oemCodePage(t.codePage()) ? 0 : t.codePage();
    const auto texto = [&](const QByteArray &b) {
        if (converterOem || ansi)
            return xbase::fromCodePage(t.codePage(), b);
        return xbase::fromCodePage(1252, b);
    };
    const xbase::FieldInfo f = t.field(i);
    // The append uses this text only to see whether the field is filled; the value it binds comes
    // from dateTime itself.
    if (f.type == 'T') {
        const QDateTime d = t.dateTime(i);
        return d.isValid() ? d.toString(Qt::ISODateWithMs) : QString();
    }
    switch (f.type) {
    case 'B':
    case 'I':
    case 'Y':
        // A 'B' field of 8 bytes holds a double. With another width it points to a memo and goes
        // on to the memo branch below.
        if (f.type != 'B' || f.length == 8)
            return TextoDoNumero(t.number(i));
        break;
    default:
        break;
    }
    if (f.type == 'M' || f.type == 'G' || f.type == 'P' || f.type == 'B') {
        // the memo's text, not the number of its block
        const QByteArray b = t.memoBytes(i);
        // An unreadable memo stops the import here, so that it is not taken for an empty field.
        if (!t.memoError().isEmpty())
            throw EErro(QStringLiteral("Falha ao ler o memo do campo %1: %2").arg(f.name, t.memoError()));
        return texto(b);
    }
    return texto(t.bytes(i));
}

bool MoverArquivo(const QString &de, const QString &para)
{
    // A file of the same name at the destination is replaced. It has to be removed first, because
    // QFile::rename and QFile::copy do not overwrite.
    if (QFile::exists(para) && !QFile::remove(para))
        return false;
    if (QFile::rename(de, para))
        return true;
    // another volume: a copy, then the original goes
    if (!QFile::copy(de, para))
        return false;
    // If the original cannot be removed, the copy is taken back, so a failed move leaves the file
    // where it was and not in both places.
    if (!QFile::remove(de)) {
        QFile::remove(para);
        return false;
    }
    return true;
}

// Gives the refusal message, or empty text when this content was not imported before. The digest
// decides, not the name, so a renamed file is still recognised.
QString JaImportado(db::Connection &c, const QString &resumo, const QString &arquivo)
{
    db::Dataset d;
    d.setConnection(&c);
    d.setSql(QStringLiteral("select Data, Tabela from ArquivosImportados where Tipo = :TIPO and Resumo = :RESUMO"));
    d.params().byName(QStringLiteral("TIPO")).setValue(QString::fromLatin1(kTipoAcrescimoDbf));
    d.params().byName(QStringLiteral("RESUMO")).setValue(resumo);
    d.open();
    if (d.eof())
        return {};
    return QStringLiteral("O arquivo '%1' já foi importado em %2")
        .arg(arquivo, d.field(0).value().toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm")));
}

}

QString TextoDoComando(const QString &sql, const QStringList &nomes, const QVariantList &valores)
{
    QString texto = sql;
    // Names are replaced from last to first because ":p1" is also the start of ":p10". Going
    // forward, a p1 of 7 would turn ":p10" into "70" before p10 had its turn.
    for (qsizetype i = nomes.size() - 1; i >= 0; --i) {
        const QVariant &v = valores[i];
        QString literal;
        if (v.isNull())
            literal = QStringLiteral("NULL");
        else if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int)
            literal = v.typeId() == QMetaType::Double ? TextoDoNumero(v.toDouble()) : v.toString();
        else if (v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QDate)
            literal = TextoParaLiteralSQL(v.toDate().toString(QStringLiteral("yyyyMMdd")));
        else
            literal = TextoParaLiteralSQL(v.toString());
        texto.replace(u':' + nomes[i], literal);
    }
    return texto;
}

// The callback is optional, so importers can report without testing for it.
void TAndamentoDaImportacao::erro(const QString &tabela, const QString &campo, const QString &descricao, const QString &comando) const
{
    if (Erro)
        Erro({tabela, campo, descricao, comando});
}

const std::vector<TModoDeImportacao> &ModosDeImportacao()
{
    // The order is part of the contract: ModoDaImportacao picks these rows by index, so a new mode
    // goes at the end or the indexes there change too.
    static const std::vector<TModoDeImportacao> modos{
        {EModoDeImportacao::Transferencia, false, false, false, false, "ImportarTabela"},
        {EModoDeImportacao::VersaoDOS, true, false, false, false, "ImportarTabelaVersaoDOS"},
        {EModoDeImportacao::Acrescentar, false, true, false, true, "AcrescentarArquivoDbf"},
        {EModoDeImportacao::VendasCaixa, false, true, true, true, "ImportarVendasCaixa"},
    };
    return modos;
}

// acrescentar decides first: with it versaoDos is ignored, and without it importarCaixa is.
const TModoDeImportacao &ModoDaImportacao(bool versaoDos, bool acrescentar, bool importarCaixa)
{
    const auto &modos = ModosDeImportacao();
    if (acrescentar)
        return modos[importarCaixa ? 3 : 2];
    return modos[versaoDos ? 1 : 0];
}

int PassoDaBarra(int maximo)
{
    // Never 0, even for an empty table: 10 or fewer gives 1, and 95 gives 9 by whole division.
    return maximo <= 10 ? 1 : maximo / 10;
}

QStringList ListarArquivosDbf(const QString &pasta)
{
    // A blank folder means the current directory.
    const QDir dir(pasta.trimmed().isEmpty() ? QStringLiteral(".") : pasta.trimmed());
    QStringList r;
    for (const QString &n : dir.entryList({QStringLiteral("*.dbf")}, QDir::Files | QDir::Hidden | QDir::System, QDir::Name))
        r << n.toUpper();
    // Sorted again because upper-casing can change the order in which the folder gave the names.
    // The upper-case name may differ from the one on disk, which ArquivoNaPasta allows for when
    // the file is opened.
    r.sort();
    return r;
}

// Files that go before the others when present. DOCREC comes before DOCRECIT here, as it does in
// ImportarVendasCaixa.
const QStringList &OrdemDaFrente()
{
    static const QStringList ordem{QStringLiteral("CADASTRO.DBF"), QStringLiteral("CLIENTE.DBF"),  QStringLiteral("DOCPAG.DBF"),
                                   QStringLiteral("DIARIO.DBF"),   QStringLiteral("LCBA2HDR.DBF"), QStringLiteral("DOCREC.DBF"),
                                   QStringLiteral("DOCRECIT.DBF")};
    return ordem;
}

void OrdenarArquivosDbf(QStringList &arquivos)
{
    qsizetype posicao = 0;
    for (const QString &nome : OrdemDaFrente()) {
        qsizetype i = -1;
        for (qsizetype j = 0; j < arquivos.size() && i < 0; ++j)
            if (arquivos[j].compare(nome, Qt::CaseInsensitive) == 0)
                i = j;
        if (i < 0)
            continue;
        // A swap, not an insertion: the displaced file takes the place left free, so the remainder
        // may lose its alphabetical order. AAA, BBB, CADASTRO becomes CADASTRO, BBB, AAA. Names
        // that are absent do not use up a position.
        arquivos.swapItemsAt(posicao, i);
        ++posicao;
    }
}

int LocalizarTabelaNoDicionario(const QString &arquivo)
{
    const QString nome = NomeSemExtensao(arquivo);
    const auto &tabelas = TabelasDoDicionario();
    // A null name ends the dictionary's table list, so entries from there on are not looked at.
    for (size_t i = 0; i < tabelas.size() && !tabelas[i].Nome.isNull(); ++i)
        if (tabelas[i].Nome.compare(nome, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

// Two passes, so that a full match wins over a longer column that merely begins the same way. The
// second serves xBase names, which are cut to MaxFieldName characters; if several columns share
// that beginning, the first in the catalogue's order is taken.
const db::ColumnInfo *LocalizarCampoDestino(const std::vector<db::ColumnInfo> &colunas, const QString &campo)
{
    for (const db::ColumnInfo &c : colunas)
        if (c.name.compare(campo, Qt::CaseInsensitive) == 0)
            return &c;
    for (const db::ColumnInfo &c : colunas)
        if (c.name.left(xbase::MaxFieldName).compare(campo, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

QString MensagemDoMotor(int codigo, const QString &funcao, const QString &arquivo)
{
    // Only negative codes are errors. Zero and positive ones give no message, so
    // VerificarErroDoMotor lets them through.
    if (codigo >= 0)
        return {};
    return QStringLiteral("Erro número %1 ao usar a função \"%2\" no arquivo \"%3\"").arg(codigo).arg(funcao, arquivo);
}

void VerificarErroDoMotor(int codigo, const QString &funcao, const QString &arquivo)
{
    if (codigo < 0)
        throw EErro(MensagemDoMotor(codigo, funcao, arquivo));
}

// Makes the destination ready for a full load: it may hold at most one row, which is deleted. Two
// or more are taken as real data and refused before anything is deleted. The count and the delete
// share one transaction.
std::vector<db::ColumnInfo> PrepararTabelaDestino(db::Connection &destino, const TInfoTabelaDicionario &tabela)
{
    const db::Catalog catalogo(destino);
    const std::optional<QString> nome = catalogo.findTable(tabela.Nome);
    if (!nome)
        throw EErro(QStringLiteral("Tabela destino %1 não existe no banco de dados").arg(tabela.Nome));
    // A table name cannot be a bound parameter, so the catalogue's spelling is quoted into the
    // statement.
    const QString citado = QuotarIdentificador(*nome);
    db::TransactionGuard t(destino);
    db::Dataset q;
    q.setConnection(&destino);
    q.setSql(QStringLiteral("select count(*) from ") + citado);
    q.open();
    const qint64 linhas = q.field(0).value().toLongLong();
    // The count's result is closed before the delete is sent on the same connection.
    q.close();
    if (linhas > 1)
        throw EErro(QString::fromUtf8("Tabela destino já contém mais de um registro"));
    if (linhas == 1)
        destino.execute(QStringLiteral("delete from ") + citado);
    t.commit();
    return catalogo.columns(*nome);
}

std::vector<TItemDaImportacao> ItensDaImportacao(const TModoDeImportacao &modo, const QString &pasta)
{
    std::vector<TItemDaImportacao> itens;
    const auto &tabelas = TabelasDoDicionario();
    if (modo.Arquivos) {
        QStringList arquivos = ListarArquivosDbf(pasta);
        OrdenarArquivosDbf(arquivos);
        for (const QString &a : arquivos) {
            const int i = LocalizarTabelaNoDicionario(a);
            // A file without a dictionary table is still listed, with a null table, and
            // ExecutarImportacao decides what to do with it. The pointers go into the dictionary's
            // own list and are not owned by the items.
            itens.push_back({a, i < 0 ? nullptr : &tabelas[size_t(i)]});
        }
        return itens;
    }
    for (size_t i = 0; i < tabelas.size() && !tabelas[i].Nome.isNull(); ++i)
        itens.push_back({tabelas[i].Nome, &tabelas[i]});
    return itens;
}

// One item's failure does not stop the run: it marks the result and the next item follows. Only a
// cancellation ends the loop early. The importer is called only for items that have a table.
TResultadoDaImportacao ExecutarImportacao(const TModoDeImportacao &modo, const std::vector<TItemDaImportacao> &itens,
                                          const TImportador &importar, const TAndamentoDaImportacao &andamento)
{
    TResultadoDaImportacao r;
    if (andamento.MaximoGeral)
        andamento.MaximoGeral(int(itens.size()));
    const auto avancar = [&] {
        if (andamento.AvancarGeral)
            andamento.AvancarGeral();
    };
    for (const TItemDaImportacao &item : itens) {
        if (!item.Tabela) {
            // Only the append mode reports a file that matches no table; in the others it is
            // passed over. The overall bar moves either way, as its maximum counted this item.
            if (modo.Modo == EModoDeImportacao::Acrescentar)
                andamento.erro(item.Nome, {}, QString::fromUtf8("Tabela não encontrada no dicionário de dados"), {});
            avancar();
            continue;
        }
        if (andamento.Fase)
            andamento.Fase(QStringLiteral("Importando tabela \"%1\" - %2...").arg(item.Tabela->Nome, item.Tabela->Descricao));
        if (andamento.cancelado()) {
            r.Cancelada = true;
            break;
        }
        try {
            importar(item);
        } catch (const EAbort &) {
            // Nothing is reported here because the importers in this unit that raise EAbort list
            // the cancellation before they do.
            r.Erro = true;
        } catch (const std::exception &e) {
            r.Erro = true;
            andamento.erro(item.Tabela->Nome, {}, MensagemDaExcecao(e), {});
        }
        // Asked again after the importer, since ImportarTabelaVersaoDOS and ImportarBSEBEM answer
        // a cancellation by simply returning.
        if (andamento.cancelado()) {
            r.Cancelada = true;
            break;
        }
        avancar();
    }
    if (andamento.Fase)
        andamento.Fase(r.Cancelada ? QString::fromUtf8("Importação cancelada") : QString::fromUtf8("Importação concluída"));
    return r;
}

// Appends one file whole or not at all. A missing table or an unreadable file raises before the
// transaction; an error inside it is rolled back, reported and returned as Recusado; a
// cancellation is rolled back, reported and raised again. Once committed, the only failure left is
// the move, returned as NaoMovido.
EFimDoAcrescimo AcrescentarArquivoDbf(db::Connection &empresa, const TInfoTabelaDicionario &tabela, const QString &arquivo,
                                      const TOpcoesDoAcrescimo &opcoes, const TAndamentoDaImportacao &andamento)
{
    const QString T = tabela.Nome;
    const db::Catalog catalogo(empresa);
    // the names of the statement are the catalogue's, never the file's
    const std::optional<QString> nomeDaTabela = catalogo.findTable(T);
    if (!nomeDaTabela)
        throw EErro(QStringLiteral("Tabela destino %1 não existe no banco de dados").arg(T));
    const std::vector<db::ColumnInfo> colunas = catalogo.columns(*nomeDaTabela);

    const QString textoDaPasta = opcoes.Pasta.trimmed();
    const QDir pasta(textoDaPasta.isEmpty() ? QStringLiteral(".") : textoDaPasta);
    // Only the name of arquivo is used; the folder always comes from the options.
    const QString origem = ArquivoNaPasta(pasta, QFileInfo(arquivo).fileName());
    const QString destinoDaPasta = pasta.filePath(QStringLiteral("Importado"));

    QByteArray conteudo;
    {
        QFile f(origem);
        if (f.open(QIODevice::ReadOnly))
            conteudo = f.readAll();
    }
    QString erroAoAbrir;
    // A file that could not be read and one of zero bytes both leave conteudo empty, and both end
    // in the error below without being opened as a table.
    std::unique_ptr<xbase::DbfTable> t = conteudo.isEmpty() ? nullptr : xbase::DbfTable::open(origem, &erroAoAbrir);
    if (!t)
        throw EErro(QStringLiteral("Erro ao abrir arquivo origem: ") + T);
    // A table without records is neither registered nor moved, so it stays in the folder.
    if (t->recordCount() < 1)
        return EFimDoAcrescimo::Vazio;
    if (andamento.MaximoDaTabela)
        andamento.MaximoDaTabela(t->recordCount());
    const auto avancar = [&] {
        if (andamento.AvancarTabela)
            andamento.AvancarTabela();
    };

    // True when the file itself carries a numbered column ('S'). Its rows then bring their own
    // numbers, and the table's identity has to be reset after them.
    bool numerada = false;
    for (int i = 0; i < t->fieldCount(); ++i)
        if (const TInfoCampoDicionario *c = ObterInfoCampoDaTabela(t->field(i).name, &tabela); c && c->Tipo == 'S')
            numerada = true;

    // The digest covers the table file alone, not its memo.
    const QString resumo = QString::fromLatin1(QCryptographicHash::hash(conteudo, QCryptographicHash::Sha256).toHex());
    const QString nomeDoArquivo = QFileInfo(origem).fileName();
    // Kept outside the try so that the handlers can name the field and the statement at which the
    // import stopped.
    QString campoAtual, comando;
    try {
        empresa.beginTransaction();
        try {
            // the digest first: a second desk importing the same file waits for this commit
            // and is then refused by it
            if (const QString ja = JaImportado(empresa, resumo, nomeDoArquivo); !ja.isEmpty())
                throw EErro(ja);
            {
                // The registration shares the transaction of the rows, so a rollback removes it
                // too and the file can be tried again.
                db::Params p;
                p.add(db::Param(QStringLiteral("TIPO"), db::FieldType::String)).setValue(QString::fromLatin1(kTipoAcrescimoDbf));
                p.add(db::Param(QStringLiteral("RESUMO"), db::FieldType::String)).setValue(resumo);
                p.add(db::Param(QStringLiteral("TABELA"), db::FieldType::String)).setValue(*nomeDaTabela);
                p.add(db::Param(QStringLiteral("NOME"), db::FieldType::String)).setValue(nomeDoArquivo);
                p.add(db::Param(QStringLiteral("DATA"), db::FieldType::DateTime)).setValue(QDateTime::currentDateTime());
                p.add(db::Param(QStringLiteral("OPERADOR"), db::FieldType::String)).setValue(opcoes.Operador);
                empresa.execute(QStringLiteral("insert into ArquivosImportados (Tipo, Resumo, Tabela, Nome, Data, Operador) "
                                               "values (:TIPO, :RESUMO, :TABELA, :NOME, :DATA, :OPERADOR)"),
                                p);
            }
            VerificarErroDoMotor(t->top(), QStringLiteral("d4top"), origem);
            // Remembers the column found for each field position, so the search by name is done
            // once per field and not once per record. The pointers go into colunas, which does not
            // change during the run.
            std::vector<const db::ColumnInfo *> destinos(size_t(t->fieldCount()), nullptr);
            while (!t->eof()) {
                if (andamento.cancelado())
                    throw EAbort();
                // Records marked as deleted are not inserted, but they still advance the bar,
                // whose maximum counts them.
                if (!t->deleted()) {
                    QStringList nomes, marcas;
                    QVariantList valores;
                    for (int i = 0; i < t->fieldCount(); ++i) {
                        const xbase::FieldInfo f = t->field(i);
                        campoAtual.clear();
                        const db::ColumnInfo *c = destinos[size_t(i)] ? destinos[size_t(i)] : LocalizarCampoDestino(colunas, f.name);
                        // The column is looked for before the value, so a field the table does not
                        // have refuses the file even where it is blank.
                        if (!c)
                            throw EErro(QString::fromUtf8("Campo '%1' não encontrado na tabela destino").arg(f.name));
                        destinos[size_t(i)] = c;
                        campoAtual = c->name;
                        const QString texto = TextoDoCampo(*t, i, opcoes.ConverterOem);
                        // A blank field is left out of the statement, so the column gets its
                        // default and not an empty text.
                        if (texto.trimmed().isEmpty())
                            continue;
                        QVariant valor;
                        if (f.type == 'D') {
                            // A filled but impossible date refuses the whole file here, whereas
                            // ConverterCampo leaves such a column out.
                            const QDate d = xbase::storageToDate(texto);
                            if (!d.isValid())
                                throw EErro(QString::fromUtf8("'%1' não é uma data válida para o campo %2").arg(texto, c->name));
                            valor = d.startOfDay();
                        } else if (f.type == 'T') {
                            valor = t->dateTime(i);
                        } else {
                            valor = ValorDaColuna(*c, texto.trimmed());
                        }
                        nomes << QuotarIdentificador(c->name);
                        // The name has just been added, so the size is already this field's
                        // number: the first mark is p1. Names, marks and values must grow
                        // together, because the statement pairs them by position.
                        marcas << QStringLiteral("p%1").arg(nomes.size());
                        valores << valor;
                    }
                    campoAtual.clear();
                    // A record with all its fields blank makes no row.
                    if (!nomes.isEmpty()) {
                        QStringList parametros;
                        db::Params p;
                        for (qsizetype k = 0; k < marcas.size(); ++k) {
                            parametros << u':' + marcas[k];
                            p.add(db::Param(marcas[k])).setValue(valores[k]);
                        }
                        const QString sql = QStringLiteral("insert into %1 (%2) values (%3)")
                                                .arg(QuotarIdentificador(*nomeDaTabela), nomes.join(u','), parametros.join(u','));
                        // Rendered before it is executed so that a refusal can show it, and
                        // cleared afterwards so that an error in a later record's field is not
                        // listed with this statement.
                        comando = TextoDoComando(sql, marcas, valores);
                        empresa.execute(sql, p);
                        comando.clear();
                    }
                }
                avancar();
                VerificarErroDoMotor(t->skip(), QStringLiteral("d4skip"), origem);
            }
            if (numerada)
                db::resetIdentity(empresa, *nomeDaTabela);
            // The hook runs after the last row and before the commit, so an exception raised in it
            // undoes the whole file.
            if (opcoes.AntesDeConfirmar)
                opcoes.AntesDeConfirmar();
            empresa.commit();
        } catch (...) {
            // The transaction may already be over, for example when beginning it failed, and the
            // first exception has to go on to the handlers outside.
            if (empresa.inTransaction())
                empresa.rollback();
            throw;
        }
    } catch (const EAbort &) {
        andamento.erro(T, campoAtual, QString::fromUtf8("Importação cancelada pelo operador"), comando);
        t.reset();
        throw;
    } catch (const std::exception &e) {
        QString mensagem = MensagemDaExcecao(e);
        // another desk's commit of the same file refused this one by the key of the digest
        try {
            // Looked up only after the rollback, so that this run's own registration is not found.
            // If the lookup fails as well, the first message stands.
            if (const QString ja = JaImportado(empresa, resumo, nomeDoArquivo); !ja.isEmpty())
                mensagem = ja;
        } catch (const std::exception &) {
        }
        andamento.erro(T, campoAtual, mensagem, comando);
        return EFimDoAcrescimo::Recusado;
    }

    // committed: now the file and its memo go into "Importado"
    t.reset();
    // The table goes first, then the dbt and fpt memos that exist: for VENDAS.DBF these are
    // VENDAS.dbt and VENDAS.fpt in any case.
    QStringList movidos{origem};
    for (const QString &ext : {QStringLiteral("dbt"), QStringLiteral("fpt")}) {
        const QString memo = ArquivoNaPasta(pasta, NomeSemExtensao(origem) + u'.' + ext);
        if (QFile::exists(memo))
            movidos << memo;
    }
    for (const QString &de : movidos) {
        const QString para = QDir(destinoDaPasta).filePath(QFileInfo(de).fileName());
        // The first failed move ends the work, with files moved before it left in "Importado". The
        // rows are already committed, so it is told apart from a refusal: importing the same file
        // again would be turned down by its digest.
        if (!QDir().mkpath(destinoDaPasta) || !MoverArquivo(de, para)) {
            andamento.erro(T, {}, QStringLiteral("Erro ao mover o arquivo '%1' para '%2'").arg(QDir::toNativeSeparators(de), QDir::toNativeSeparators(para)),
                           {});
            return EFimDoAcrescimo::NaoMovido;
        }
    }
    return EFimDoAcrescimo::Importado;
}

// Unpacks one record into up to four rows, one for each slot that ValoresBaseDoBem returns. No
// transaction is opened here, and a cancellation returns quietly, leaving the rows inserted so far
// for the caller to deal with.
void ImportarBSEBEM(db::Connection &empresa, xbase::DbfTable &arquivo, const QString &caminho, const TAndamentoDaImportacao &andamento)
{
    const int numbem = arquivo.fieldIndex(QStringLiteral("NUMBEM"));
    const int saldos = arquivo.fieldIndex(QStringLiteral("C__SDOBSE"));
    // Both fields are required before the first insert; their indexes are used below without
    // further checks.
    for (const auto &[indice, nome] : {std::pair{numbem, "NUMBEM"}, {saldos, "C__SDOBSE"}})
        if (indice < 0)
            throw EErro(QString::fromUtf8("O arquivo \"%1\" não tem o campo %2").arg(caminho, QString::fromLatin1(nome)));
    if (andamento.MaximoDaTabela)
        andamento.MaximoDaTabela(arquivo.recordCount());
    const QString sql = QStringLiteral("insert into BSEBEM (NUMBEM, GRUPO, VALBEM, VALDEP) values (:NUMBEM, :GRUPO, :VALBEM, :VALDEP)");
    VerificarErroDoMotor(arquivo.top(), QStringLiteral("d4top"), caminho);
    while (!arquivo.eof()) {
        if (andamento.cancelado())
            return;
        // Turned off by a refused record, which then does not move the table's bar.
        bool avancar = true;
        if (!arquivo.deleted()) {
            const qint64 bem = qint64(arquivo.number(numbem));
            QString comando;
            try {
                for (const TValorBaseDoBem &v : ValoresBaseDoBem(arquivo.bytes(saldos))) {
                    const QStringList nomes{QStringLiteral("NUMBEM"), QStringLiteral("GRUPO"), QStringLiteral("VALBEM"), QStringLiteral("VALDEP")};
                    // The group is bound as text, "0" to "3". The order has to follow nomes, since
                    // both lists are walked with one index.
                    const QVariantList valores{bem, QString::number(v.Grupo), v.Valor, v.Depreciacao};
                    comando = TextoDoComando(sql, nomes, valores);
                    db::Params p;
                    for (qsizetype k = 0; k < nomes.size(); ++k)
                        p.add(db::Param(nomes[k])).setValue(valores[k]);
                    empresa.execute(sql, p);
                }
            } catch (const std::exception &e) {
                // The refusal ends this record's remaining slots, while the loop goes on to the
                // next record.
                andamento.erro(QStringLiteral("BSEBEM"), {}, MensagemDaExcecao(e), comando);
                avancar = false;
            }
        }
        if (avancar && andamento.AvancarTabela)
            andamento.AvancarTabela();
        VerificarErroDoMotor(arquivo.skip(), QStringLiteral("d4skip"), caminho);
    }
}

// Loads one table from its DOS file. A row the database refuses is reported and skipped, a field
// that cannot be converted stops the table, and a cancellation returns without raising; in these
// cases no rollback is made here.
void ImportarTabelaVersaoDOS(db::Connection &destino, const TInfoTabelaDicionario &tabela, const QString &pastaEmpresa,
                             const QString &pastaGeral, const TAndamentoDaImportacao &andamento)
{
    const QString T = tabela.Nome;
    // Tables marked Geral come from the general folder, the others from the company's.
    const QString textoDaPasta = (tabela.Geral ? pastaGeral : pastaEmpresa).trimmed();
    const QDir pasta(textoDaPasta.isEmpty() ? QStringLiteral(".") : textoDaPasta);
    // the messages name the file as the folder and the table
    const QString caminho = textoDaPasta.isEmpty() ? T : QDir::toNativeSeparators(pasta.filePath(T));
    // the file first: a table the former version had no file for keeps its row (the company's
    // parameters among them)
    std::unique_ptr<xbase::DbfTable> t = xbase::DbfTable::open(ArquivoNaPasta(pasta, T + QStringLiteral(".dbf")));
    if (!t)
        throw EErro(QStringLiteral("Erro ao abrir arquivo origem: ") + T);
    // This runs before the record count is looked at, so a file without records still clears the
    // table's single row.
    const std::vector<db::ColumnInfo> colunas = PrepararTabelaDestino(destino, tabela);
    // Can be dereferenced because PrepararTabelaDestino has already raised if the table is
    // missing.
    const QString nomeDaTabela = *db::Catalog(destino).findTable(T);
    if (t->recordCount() < 1)
        return;
    // Handled apart because one of its records becomes several rows, which the one-row path below
    // cannot express.
    if (T.compare(QLatin1String("BSEBEM"), Qt::CaseInsensitive) == 0) {
        ImportarBSEBEM(destino, *t, caminho, andamento);
        return;
    }
    if (andamento.MaximoDaTabela)
        andamento.MaximoDaTabela(t->recordCount());

    const auto numerada = [&](const QString &coluna) {
        const TInfoCampoDicionario *c = ObterInfoCampoDaTabela(coluna, &tabela);
        return c && c->Tipo == 'S';
    };
    // Whether the file brings a numbered column of the table. If it does, its numbers are kept; if
    // not, the first numbered column is filled below with 1, 2, 3 and so on.
    bool daOrigem = false;
    for (int i = 0; i < t->fieldCount() && !daOrigem; ++i)
        for (const db::ColumnInfo &c : colunas)
            if (c.name.compare(t->field(i).name, Qt::CaseInsensitive) == 0 && numerada(c.name))
                daOrigem = true;
    const db::ColumnInfo *preenchida = nullptr;
    if (!daOrigem)
        for (const db::ColumnInfo &c : colunas)
            if (!preenchida && numerada(c.name))
                preenchida = &c;
    // Resets the identity on whatever path leaves the function: the end, a cancellation, a field
    // that stops the table or an exception.
    struct TNumeracao {
        db::Connection &c;
        QString tabela;
        bool ajustar;
        ~TNumeracao()
        {
            // An exception must not leave a destructor, as that would end the program, so a failed
            // reset is swallowed.
            try {
                if (ajustar)
                    db::resetIdentity(c, tabela);
            } catch (const std::exception &) {
            }
        }
    } numeracao{destino, nomeDaTabela, daOrigem || preenchida};

    // Handed to ConverterCampo for the whole table, so source zeros in numbered columns get
    // successive values across records.
    int zeros = 1;
    // Advances for each record not marked deleted, even when its insert is then refused: if the
    // third is refused, the stored numbers are 1, 2 and 4.
    int corrente = 0;
    bool faltasListadas = false;
    VerificarErroDoMotor(t->top(), QStringLiteral("d4top"), caminho);
    while (!t->eof()) {
        if (andamento.cancelado())
            return;
        if (!t->deleted()) {
            QStringList faltando, nomes, marcas;
            QVariantList valores;
            QString campoAtual, comando;
            // Tells the two phases apart for the handlers. While it is true a field is being
            // converted and a general error stops the table; when it is false the statement was
            // being run and only this record is lost.
            bool juntando = false;
            try {
                if (preenchida) {
                    nomes << QuotarIdentificador(preenchida->name);
                    marcas << QStringLiteral("p1");
                    valores << ++corrente;
                }
                juntando = true;
                for (int i = 0; i < t->fieldCount(); ++i) {
                    const xbase::FieldInfo f = t->field(i);
                    campoAtual = f.name;
                    if (f.type == 'T') {
                        // FoxPro's date and time: binary, taken as it is
                        const db::ColumnInfo *c = LocalizarCampoDestino(colunas, f.name);
                        // These fields bypass ConverterCampo. The column search here also accepts
                        // names cut to the xBase limit, and an invalid value is omitted.
                        const QDateTime d = t->dateTime(i);
                        if (!c)
                            faltando << f.name;
                        else if (d.isValid()) {
                            nomes << QuotarIdentificador(c->name);
                            marcas << QStringLiteral("p%1").arg(marcas.size() + 1);
                            valores << d;
                        }
                        continue;
                    }
                    // 'F' is passed on as 'N', the same kind of number. The memo stays empty
                    // except for 'M' fields, filled in just below.
                    TCampoDeOrigem campo{f.name, f.type == 'F' ? 'N' : f.type, t->bytes(i), t->fieldText(i), {}, t->number(i)};
                    if (f.type == 'M')
                        campo.Memo = t->memo(i);
                    const TConversaoDoCampo r = ConverterCampo(campo, T, colunas, &tabela, zeros, caminho);
                    // A field without a column is only noted; the record is still stored with the
                    // fields that have one.
                    if (r.Resultado == TConversaoDoCampo::SemColuna)
                        faltando << f.name;
                    if (r.Resultado != TConversaoDoCampo::Valor)
                        continue;
                    nomes << QuotarIdentificador(r.Coluna);
                    // Numbered by the marks so far, so p1 may already belong to the column filled
                    // by the counter.
                    marcas << QStringLiteral("p%1").arg(marcas.size() + 1);
                    valores << r.ValorConvertido;
                }
                juntando = false;
                campoAtual.clear();
                if (!nomes.isEmpty()) {
                    QStringList parametros;
                    db::Params p;
                    for (qsizetype k = 0; k < marcas.size(); ++k) {
                        parametros << u':' + marcas[k];
                        p.add(db::Param(marcas[k])).setValue(valores[k]);
                    }
                    const QString sql = QStringLiteral("insert into %1 (%2) values (%3)")
                                            .arg(QuotarIdentificador(nomeDaTabela), nomes.join(u','), parametros.join(u','));
                    // Kept for the handlers before the insert runs; the variable is local to the
                    // record, so it needs no clearing.
                    comando = TextoDoComando(sql, marcas, valores);
                    destino.execute(sql, p);
                }
            } catch (const EAbort &) {
            } catch (const EValorRecusado &e) {
                // a value the column cannot take refuses this record only, like a refused statement
                andamento.erro(T, campoAtual, MensagemDaExcecao(e), comando);
            } catch (const std::exception &e) {
                // The field is named only if a conversion failed; a refused statement concerns the
                // whole row.
                andamento.erro(T, juntando ? campoAtual : QString(), MensagemDaExcecao(e), comando);
                if (juntando)
                    return;   // a field that cannot be converted stops the table
            }
            // The structure is the same for all records, so the missing columns are listed once
            // and not for each record.
            if (!faltando.isEmpty() && !faltasListadas) {
                andamento.erro(T, {}, QString::fromUtf8("Campos não encontrados na tabela de destino: ") + faltando.join(u';'), {});
                faltasListadas = true;
            }
        }
        if (andamento.AvancarTabela)
            andamento.AvancarTabela();
        VerificarErroDoMotor(t->skip(), QStringLiteral("d4skip"), caminho);
    }
}


namespace {

// One record of a cash file as the row's columns and values; none when no field gave a value.
// The file's NUMINT and VCTOS are never taken; a "C__" name names the column after it.
QVariantMap ValoresDaVenda(const xbase::DbfTable &t, const QString &tabela, const std::vector<db::ColumnInfo> &colunas,
                           const TInfoTabelaDicionario *dicionario, int &contador, const QString &caminho, QString &campoAtual)
{
    // Keyed by the catalogue's column names, so two source fields that lead to the same column
    // leave one value, that of the later field.
    QVariantMap r;
    for (int i = 0; i < t.fieldCount(); ++i) {
        const xbase::FieldInfo f = t.field(i);
        // Set before the conversion and cleared only at the end, so that if it raises, the
        // caller's handler knows the field.
        campoAtual = f.name;
        QString nome = f.name;
        if (nome.startsWith(QLatin1String("C__")))
            nome = nome.mid(3);
        // Skipping VCTOS here also keeps ConverterCampo from raising when the table has no such
        // column. NUMINT is skipped because a sale gets a new identity and an item takes that of
        // its sale.
        if (nome.compare(QLatin1String("NUMINT"), Qt::CaseInsensitive) == 0 || nome.compare(QLatin1String("VCTOS"), Qt::CaseInsensitive) == 0)
            continue;
        TCampoDeOrigem campo{nome, f.type == 'F' ? 'N' : f.type, t.bytes(i), t.fieldText(i), {}, t.number(i)};
        if (f.type == 'M')
            campo.Memo = t.memo(i);
        const TConversaoDoCampo c = ConverterCampo(campo, tabela, colunas, dicionario, contador, caminho);
        if (c.Resultado == TConversaoDoCampo::Valor)
            r.insert(c.Coluna, c.ValorConvertido);
    }
    campoAtual.clear();
    return r;
}

// A bound insert of the row into the table named by the catalogue; the new row's identity when
// `identidade`.
qint64 InserirLinha(db::Connection &c, const QString &tabela, const QVariantMap &valores, QString &comando, bool identidade)
{
    // Names, marks, bound values and rendered values are filled in one walk of the map, which
    // keeps them aligned.
    QStringList nomes, marcas;
    QVariantList lista;
    db::Params p;
    for (auto it = valores.cbegin(); it != valores.cend(); ++it) {
        nomes << QuotarIdentificador(it.key());
        marcas << QStringLiteral("p%1").arg(marcas.size() + 1);
        lista << it.value();
        p.add(db::Param(marcas.back())).setValue(it.value());
    }
    QStringList parametros;
    for (const QString &m : marcas)
        parametros << u':' + m;
    const QString sql = QStringLiteral("insert into %1 (%2) values (%3)").arg(QuotarIdentificador(tabela), nomes.join(u','), parametros.join(u','));
    // The caller owns this text. It stays filled if the insert raises, so the caller can report
    // it, and is cleared only once the row is in.
    comando = TextoDoComando(sql, marcas, lista);
    c.execute(sql, p);
    qint64 numero = 0;
    if (identidade) {
        // this connection's last identity: another desk's rows never answer it
        const QVariantList l = db::firstRow(c, QStringLiteral("select @@IDENTITY"), {});
        numero = l.value(0).toLongLong();
    }
    comando.clear();
    return numero;
}

}

// Imports the cash receivables and their items as one unit: either both files are stored, with
// their registration, or nothing is. Failures and cancellations are rolled back, reported with the
// table, field and statement at hand, and raised again. The result counts the sales and items
// inserted.
TResultadoDasVendasDoCaixa ImportarVendasCaixa(db::Connection &empresa, const QString &pastaEmpresa, const QString &operador,
                                               const TAndamentoDaImportacao &andamento)
{
    const QString textoDaPasta = pastaEmpresa.trimmed();
    const QDir pasta(textoDaPasta.isEmpty() ? QStringLiteral(".") : textoDaPasta);
    struct TArquivo {
        QString Tabela;
        QString Caminho;
        QByteArray Conteudo;
    };
    std::vector<TArquivo> arquivos;
    // The order matters: the items of DOCRECIT need the identities given to the sales of DOCREC.
    // Both files are read before the transaction begins, so a missing one fails with nothing
    // started.
    for (const QString tabela : {QStringLiteral("DOCREC"), QStringLiteral("DOCRECIT")}) {
        const QString caminho = ArquivoNaPasta(pasta, tabela + QStringLiteral(".dbf"));
        QFile f(caminho);
        if (!f.open(QIODevice::ReadOnly))
            throw EErro(QStringLiteral("Erro ao abrir arquivo origem: ") + tabela);
        arquivos.push_back({tabela, caminho, f.readAll()});
    }
    // One digest for the pair. The zero byte marks where the first file ends; without it, contents
    // "AB" and "C" would give the same digest as "A" and "BC".
    const QString resumo = QString::fromLatin1(
        QCryptographicHash::hash(arquivos[0].Conteudo + QByteArray(1, '\0') + arquivos[1].Conteudo, QCryptographicHash::Sha256).toHex());

    TResultadoDasVendasDoCaixa r;
    // the run's sales by their control number: the receivables already stored keep theirs
    QHash<qint64, qint64> vendas;
    QString tabelaAtual, campoAtual, comando;
    empresa.beginTransaction();
    try {
        db::Dataset d;
        d.setConnection(&empresa);
        d.setSql(QStringLiteral("select Data from ArquivosImportados where Tipo = :TIPO and Resumo = :RESUMO"));
        d.params().byName(QStringLiteral("TIPO")).setValue(QString::fromLatin1(kTipoVendasDoCaixa));
        d.params().byName(QStringLiteral("RESUMO")).setValue(resumo);
        d.open();
        // Checked inside the transaction and before the registration below, which would otherwise
        // be found by this very query.
        if (!d.eof())
            throw EErro(QString::fromUtf8("As vendas do caixa destes arquivos já foram importadas em %1")
                            .arg(d.field(0).value().toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm"))));
        {
            db::Params p;
            p.add(db::Param(QStringLiteral("TIPO"), db::FieldType::String)).setValue(QString::fromLatin1(kTipoVendasDoCaixa));
            p.add(db::Param(QStringLiteral("RESUMO"), db::FieldType::String)).setValue(resumo);
            p.add(db::Param(QStringLiteral("DATA"), db::FieldType::DateTime)).setValue(QDateTime::currentDateTime());
            p.add(db::Param(QStringLiteral("OPERADOR"), db::FieldType::String)).setValue(operador);
            // A single registration stands for both files, under the name of the first.
            empresa.execute(QStringLiteral("insert into ArquivosImportados (Tipo, Resumo, Tabela, Nome, Data, Operador) "
                                           "values (:TIPO, :RESUMO, 'DOCREC', 'DOCREC.DBF', :DATA, :OPERADOR)"),
                            p);
        }
        const db::Catalog catalogo(empresa);
        if (andamento.MaximoGeral)
            andamento.MaximoGeral(int(arquivos.size()));
        for (const TArquivo &a : arquivos) {
            tabelaAtual = a.Tabela;
            const TInfoTabelaDicionario *dicionario = ObterInfoTabela(a.Tabela);
            if (andamento.Fase)
                andamento.Fase(QStringLiteral("Importando tabela \"%1\" - %2...").arg(a.Tabela, dicionario ? dicionario->Descricao : QString()));
            std::unique_ptr<xbase::DbfTable> t = xbase::DbfTable::open(a.Caminho);
            if (!t)
                throw EErro(QStringLiteral("Erro ao abrir arquivo origem: ") + a.Tabela);
            const QString nome = *catalogo.findTable(a.Tabela);
            const std::vector<db::ColumnInfo> colunas = catalogo.columns(nome);
            if (andamento.MaximoDaTabela)
                andamento.MaximoDaTabela(t->recordCount());
            // Starts afresh for each file, since the numbering of source zeros belongs to one
            // table.
            int contador = 1;
            VerificarErroDoMotor(t->top(), QStringLiteral("d4top"), a.Caminho);
            while (!t->eof()) {
                if (andamento.cancelado())
                    throw EAbort();
                if (!t->deleted()) {
                    QVariantMap v = ValoresDaVenda(*t, nome, colunas, dicionario, contador, a.Caminho, campoAtual);
                    // A record that gave no value makes no row and is not counted.
                    if (!v.isEmpty()) {
                        // set only where the table has the column; the file's own value read
                        // from the record, whether the table keeps it or not
                        const auto definir = [&v, &colunas](const QString &coluna, const QVariant &valor) {
                            for (const db::ColumnInfo &c : colunas)
                                if (c.name.compare(coluna, Qt::CaseInsensitive) == 0) {
                                    // Uses the catalogue's spelling because the map's keys are
                                    // case-sensitive: this replaces a value taken from the file,
                                    // where another spelling would add the column twice.
                                    v.insert(c.name, valor);
                                    return;
                                }
                        };
                        const auto daOrigem = [&t](const char *campo) -> QVariant {
                            for (int i = 0; i < t->fieldCount(); ++i) {
                                const xbase::FieldInfo f = t->field(i);
                                QString n = f.name;
                                if (n.startsWith(QLatin1String("C__")))
                                    n = n.mid(3);
                                if (n.compare(QLatin1String(campo), Qt::CaseInsensitive) != 0)
                                    continue;
                                if (f.type == 'N' || f.type == 'F')
                                    return std::abs(t->number(i)) > kToleranciaDaImportacao ? QVariant(t->number(i)) : QVariant();
                                const QString texto = t->fieldText(i).trimmed();
                                return texto.isEmpty() ? QVariant() : QVariant(texto);
                            }
                            return {};
                        };
                        // 0 when the file has no control number or the field is blank.
                        const qint64 controle = daOrigem("NUMCTRL").toLongLong();
                        if (a.Tabela == u"DOCREC") {
                            const double valor = daOrigem("VALOR").toDouble();
                            QString centro = daOrigem("CONTACC").toString();
                            const QString categoria = daOrigem("CONTAEV").toString();
                            // The default centre is set on the sale and kept in centro at once, so
                            // the cost-centre row below gets the same one.
                            if (centro.isEmpty())
                                definir(QStringLiteral("CONTACC"), centro = QStringLiteral("01001"));
                            // These values replace whatever the file brought for the same columns.
                            definir(QStringLiteral("Tipo"), QStringLiteral("Venda"));
                            definir(QStringLiteral("TIPMOV"), QStringLiteral("S"));
                            definir(QStringLiteral("VALORLCTO"), valor);
                            const qint64 numint = InserirLinha(empresa, nome, v, comando, true);
                            // The first sale with a given control number keeps it. A control of 0
                            // is not recorded, so items without one find no sale and are refused.
                            if (controle != 0 && !vendas.contains(controle))
                                vendas.insert(controle, numint);
                            // The whole amount goes to one category row and one cost-centre row,
                            // both tied to the new sale by NUMDOC. The cost-centre row starts as a
                            // copy, so it carries the category too when there is one.
                            QVariantMap ev{{QStringLiteral("NUMDOC"), numint}, {QStringLiteral("VALOR"), valor}};
                            if (!categoria.isEmpty())
                                ev.insert(QStringLiteral("CONTAEV"), categoria);
                            InserirLinha(empresa, *catalogo.findTable(QStringLiteral("DOCRECEV")), ev, comando, false);
                            QVariantMap cc = ev;
                            cc.insert(QStringLiteral("CONTACC"), centro);
                            InserirLinha(empresa, *catalogo.findTable(QStringLiteral("DOCRECCC")), cc, comando, false);
                            // Counted only after the sale and its two companion rows are in.
                            ++r.Vendas;
                        } else {
                            // an item whose sale is not in this run is refused: it would hang on no document
                            if (!vendas.contains(controle))
                                throw EErro(QString::fromUtf8("O item do registro %1 não tem venda de controle %2 nesta importação")
                                                .arg(t->recordNumber())
                                                .arg(controle));
                            // Links the item to the identity its sale received in this run. It is
                            // set directly, since ValoresDaVenda leaves the file's own NUMINT out.
                            v.insert(QStringLiteral("NUMINT"), vendas.value(controle));
                            const QVariantList ref = db::firstRow(empresa, QStringLiteral("select CODICMS, ICMS from REF where NUMREF = :N"),
                                                                  {{"N", daOrigem("NUMREF").toLongLong()}});
                            // The tax code and rate come from the product's row, not from the
                            // file. If the product is not found the code is null and the rate 0,
                            // and the item is still stored.
                            definir(QStringLiteral("CODICMS"), ref.isEmpty() ? QVariant() : ref.value(0));
                            definir(QStringLiteral("ALIQICMS"), ref.isEmpty() ? 0.0 : ref.value(1).toDouble());
                            InserirLinha(empresa, nome, v, comando, false);
                            ++r.Itens;
                        }
                    }
                }
                if (andamento.AvancarTabela)
                    andamento.AvancarTabela();
                VerificarErroDoMotor(t->skip(), QStringLiteral("d4skip"), a.Caminho);
            }
            if (andamento.AvancarGeral)
                andamento.AvancarGeral();
        }
        // The single commit comes after both files, so a refused item also undoes the sales
        // inserted before it.
        empresa.commit();
    } catch (const EAbort &) {
        if (empresa.inTransaction())
            empresa.rollback();
        andamento.erro(tabelaAtual, campoAtual, QString::fromUtf8("Importação cancelada pelo operador"), comando);
        throw;
    } catch (const std::exception &e) {
        // Tested because the transaction may already have ended, and a failing rollback would hide
        // the error being handled.
        if (empresa.inTransaction())
            empresa.rollback();
        andamento.erro(tabelaAtual, campoAtual, MensagemDaExcecao(e), comando);
        throw;
    }
    return r;
}

}
