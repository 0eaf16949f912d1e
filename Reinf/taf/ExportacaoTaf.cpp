/*
 * Checks the options of an export, gathers the period's documents in two temporary tables and
 * writes the file's records from them. ExecutarExportacaoTaf drives the run: RecusaDaExportacaoTaf
 * may refuse it, GeracaoTaf::Montar creates the work tables and writes the records through
 * escritor_, and Salvar is called only once the outcome is decided. Queries name the work tables
 * by the marks %TEMPEFD% and %TEMPNFS%, which ComTabelas replaces, so those tables must exist
 * first. Missing tax codes do not stop the writing; they pile up in ocorrencias_ and lead to a
 * question before saving.
 */
#include "Reinf/taf/ExportacaoTaf.h"

#include "Reinf/eventos/Contribuinte.h"
#include "Reinf/taf/TabelasTaf.h"
#include "Repositorio/core/Excecoes.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Error.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <atomic>
#include <exception>
#include <map>
#include <set>

namespace reinf::taf {

namespace {

// Gives a null text both for a column the query did not bring and for a null value, so callers
// need a single test for blank.
QString Texto(const db::Dataset &d, const char *campo)
{
    const db::Field *f = d.findField(QString::fromUtf8(campo));
    return f && !f->isNull() ? f->asString() : QString();
}

// Cuts only the blanks at the end; those at the start stay and count, unlike with trimmed().
QString SemBrancosAoFim(const QString &t)
{
    qsizetype f = t.size();
    while (f > 0 && t.at(f - 1).isSpace())
        --f;
    return t.left(f);
}

// A registration number as the server measures it: trailing blanks do not count.
qsizetype Tamanho(const QString &t)
{
    // Eleven digits padded with three blanks measure 11 and not 14, so a CPF in a padded column is
    // not taken for a CNPJ.
    return SemBrancosAoFim(t).size();
}

// Gives yyyyMMdd, or an empty text when there is no date. EscreverParticipantes relies on that
// empty text to put in its default day.
QString DataTaf(const QVariant &v)
{
    const QDate d = v.toDate();
    return d.isValid() ? d.toString(QStringLiteral("yyyyMMdd")) : QString();
}

// "0" and the area code, and the number after it, of a telephone typed with its area code first.
QString Ddd(const QString &telefone)
{
    // For 1133334444 this gives 011, and callers take the rest with mid(2), 33334444. The number
    // must be stored without a leading zero or punctuation for the cut to fall in the right place.
    return QStringLiteral("0") + telefone.left(2);
}

// Copies the whole row under the names the query gave, so the aliases in a select passed through
// here become the column names the record receives.
LinhaTaf Linha(const db::Dataset &d)
{
    LinhaTaf l;
    for (int i = 0; i < d.fieldCount(); ++i) {
        const db::Field &f = d.field(i);
        l.Definir(f.fieldName(), f.isNull() ? QVariant() : f.value());
    }
    return l;
}

// On failure valor is left at 0, since toInt returns 0 then, and the result is false. Blanks
// around the number are accepted.
bool Inteiro(const QString &texto, int &valor)
{
    bool ok = false;
    valor = texto.trimmed().toInt(&ok);
    return ok;
}

// A kind as a literal of the statements: the text the document kinds' table writes, which the
// column compares in any letter case.
QString Tipo(TipoTaf t)
{
    // A quote inside the kind's text is doubled so that it does not end the SQL literal early.
    return u'\'' + TextoDoTipo(t).replace(u'\'', QStringLiteral("''")) + u'\'';
}

}

// S gives 1 and E gives 2. Anything else, a blank option included, gives 3.
QString CrtDaFilial(const QString &optanteSimplesNacional)
{
    const QString o = optanteSimplesNacional.trimmed().toUpper();
    if (o == u"S")
        return QStringLiteral("1");
    if (o == u"E")
        return QStringLiteral("2");
    return QStringLiteral("3");
}

// Listed once, above the first NCM occurrence of a run. The list is built at the first call and
// shared from then on.
const QStringList &CabecalhoDoNCM()
{
    static const QStringList l = {QStringLiteral("   "), QStringLiteral("Erros de NCM:"),
                                  QString::fromUtf8("Empresas Industriais são obrigadas a preencher o NCM."),
                                  QString::fromUtf8("Para corrigir estes erros Preencha o NCM para cada produto listado em Tabela / Produto / Edição na guia Tributos."),
                                  QString(125, u'=')};
    return l;
}

// One heading covers both PIS and COFINS, so the messages of the two taxes share a single flag in
// VerificarCSTPisCofins.
const QStringList &CabecalhoDoCST()
{
    static const QStringList l = {
        QStringLiteral("   "), QStringLiteral("Erros de CST de PIS e COFINS:"),
        QString::fromUtf8("Para corrigir estes erros Preencha o CST do PIS e da COFINS para cada produto listado em Tabela / Produto / Edição na guia PIS/COFINS."),
        QString::fromUtf8("Preencha também o CST do PIS para os produtos na edição de cada nota fiscal, no gride de produtos no campo Dados Tributários."),
        QString(125, u'=')};
    return l;
}

// Returns the message of the first check that fails, or an empty text when the run may go on.
// Checks on the options alone come before those that query the database, and the dates are known
// to be valid before they are compared or moved by a day.
QString RecusaDaExportacaoTaf(db::Connection &conexao, const OpcoesTaf &o)
{
    if (o.Matriz.trimmed().isEmpty())
        return QStringLiteral("A matriz deve ser informada");
    if (o.Contato.trimmed().isEmpty())
        return QStringLiteral("O Contato deve ser informado");
    if (o.Contador.trimmed().isEmpty())
        return QStringLiteral("O Contador deve ser informado");
    if (o.Contabilidade.trimmed().isEmpty())
        return QStringLiteral("A Contabilidade deve ser informada");
    if (!o.DataIni.isValid() || !o.DataFim.isValid())
        return QString::fromUtf8("Período deve ser informado");
    if (!o.Produtos && !o.Servicos)
        return QStringLiteral("Pelo menos uma origem deve ser informada.");
    // checks of our own after the six: a reversed period would give an empty file, an unknown
    // code a file without its declarant, and a bad name a run that fails only at its end
    if (o.DataFim < o.DataIni)
        return QString::fromUtf8("A data final do período é anterior à inicial");
    // Tells whether the statement finds a row for the code. It must name its parameter :Codigo;
    // the branch is looked up by text and the people by number.
    const auto existe = [&conexao](const QString &sql, const QVariant &valor) {
        db::Dataset d;
        d.setConnection(&conexao);
        d.setLockType(db::LockType::ReadOnly);
        d.setSql(sql);
        d.paramByName(QStringLiteral("Codigo")).setValue(valor);
        d.open();
        return !d.isEmpty();
    };
    if (!existe(QStringLiteral("select FILIAL from FILIAL where FILIAL = :Codigo"), o.Matriz.trimmed()))
        return QString::fromUtf8("A matriz %1 não está cadastrada").arg(o.Matriz.trimmed());
    // codigo is a reference into the options, so the table must not outlive them. The last column
    // carries the participle that agrees with the noun of the message.
    const struct {
        const QString &codigo;
        const char *quem;
        const char *artigo;
    } pessoas[] = {{o.Contato, "O Contato", "cadastrado"}, {o.Contador, "O Contador", "cadastrado"}, {o.Contabilidade, "A Contabilidade", "cadastrada"}};
    for (const auto &p : pessoas) {
        int n = 0;
        // A code that is not a number is refused before any query runs, because the second test is
        // not evaluated then.
        if (!Inteiro(p.codigo, n) || !existe(QStringLiteral("select NUMCAD from CADASTRO where NUMCAD = :Codigo"), n))
            return QString::fromUtf8("%1 %2 não está %3").arg(QString::fromUtf8(p.quem), p.codigo.trimmed(), QString::fromUtf8(p.artigo));
    }
    const QString nome = o.Arquivo.trimmed();
    if (nome.isEmpty())
        return QStringLiteral("O nome do arquivo deve ser informado");
    const QFileInfo arquivo(o.Arquivo);
    const QFileInfo pasta(arquivo.absolutePath());
    // Refuses a name that is a folder, a folder that is missing or not writable, and an existing
    // file that cannot be overwritten. Nothing is created by this test.
    if (arquivo.isDir() || !pasta.isDir() || !pasta.isWritable() || (arquivo.exists() && !arquivo.isWritable()))
        return QString::fromUtf8("Não é possível gravar o arquivo '%1'").arg(nome);
    // an apuração of another period would be left out of the file without a word
    db::Dataset cprb;
    cprb.setConnection(&conexao);
    cprb.setLockType(db::LockType::ReadOnly);
    // Finds each apuração that touches the period by even a day. For 1 to 31 March, one from 15
    // February to 14 March is found and refused below, one for exactly March passes, and one that
    // ended in February is not read at all.
    cprb.setSql(QStringLiteral("select id, DataIni, DataFim from ApuracaoContribuicaoReceitaBruta where Filial = :Filial "
                               "and DataIni < :Depois and DataFim >= :Inicio order by DataIni, id"));
    cprb.paramByName(QStringLiteral("Filial")).setValue(o.Matriz.trimmed());
    cprb.paramByName(QStringLiteral("Inicio")).setValue(QDateTime(o.DataIni, QTime(0, 0)));
    cprb.paramByName(QStringLiteral("Depois")).setValue(QDateTime(o.DataFim.addDays(1), QTime(0, 0)));
    cprb.open();
    for (; !cprb.eof(); cprb.next()) {
        const QDate ini = cprb.fieldByName(QStringLiteral("DataIni")).value().toDate(), fim = cprb.fieldByName(QStringLiteral("DataFim")).value().toDate();
        // EscreverCPRB writes only an apuração with exactly these two days, so any other overlap
        // has to be refused here. Comparing dates leaves a stored time of day out of it.
        if (ini != o.DataIni || fim != o.DataFim)
            return QString::fromUtf8("A apuração da CPRB %1 da matriz, de %2 a %3, não é do período informado")
                .arg(cprb.fieldByName(QStringLiteral("id")).asString(), ini.toString(QStringLiteral("dd/MM/yyyy")), fim.toString(QStringLiteral("dd/MM/yyyy")));
    }
    return {};
}

// Touches nothing in the database until Montar is called. The connection is kept by reference and
// is used again by the destructor, so it must outlive this object.
GeracaoTaf::GeracaoTaf(db::Connection &conexao, OpcoesTaf opcoes) : conexao_(conexao), opcoes_(std::move(opcoes)) {}

// Drops the work tables on every way out, be it success, cancel or error, since the object lives
// on the stack of ExecutarExportacaoTaf.
GeracaoTaf::~GeracaoTaf()
{
    if (!tabelasCriadas_)
        return;
    // Each table has its own try, so a failed drop does not keep the other from being dropped. No
    // exception may leave a destructor, as that would end the program.
    for (const QString &t : {tempEFD_, tempNFS_}) {
        try {
            Executar(QStringLiteral("drop table %1").arg(t));
        } catch (const std::exception &) {
            // a broken connection took its temporary tables with it
        }
    }
}

// Returns a read-only dataset, already open, that belongs to the caller. Each call makes a new
// one, which lets EscreverDocumentos hold several readings at once and run queries inside loops
// over others.
std::unique_ptr<db::Dataset> GeracaoTaf::Consulta(const QString &sql, const std::vector<std::pair<QString, QVariant>> &parametros) const
{
    auto d = std::make_unique<db::Dataset>();
    d->setConnection(&conexao_);
    d->setLockType(db::LockType::ReadOnly);
    d->setCommandTimeout(0);
    d->setSql(ComTabelas(sql));
    // A parameter the statement does not mention is skipped without an error, so a misspelt name
    // shows up only in the result.
    for (const auto &[nome, valor] : parametros)
        if (db::Param *p = d->findParam(nome))
            p->setValue(valor);
    d->open();
    return d;
}

// For statements that return no rows. Marks and parameters are treated as in Consulta.
void GeracaoTaf::Executar(const QString &sql, const std::vector<std::pair<QString, QVariant>> &parametros) const
{
    db::Dataset d;
    d.setConnection(&conexao_);
    d.setCommandTimeout(0);
    d.setSql(ComTabelas(sql));
    for (const auto &[nome, valor] : parametros)
        if (db::Param *p = d.findParam(nome))
            p->setValue(valor);
    d.execSQL();
}

// The names of the work tables exist only after CriarTabelasDeTrabalho; before it, a mark would be
// replaced by nothing. Parameter values are bound apart from the text and are not searched for
// marks.
QString GeracaoTaf::ComTabelas(QString sql) const
{
    sql.replace(QStringLiteral("%TEMPEFD%"), tempEFD_);
    sql.replace(QStringLiteral("%TEMPNFS%"), tempNFS_);
    return sql;
}

// Fills one table with the fiscal-book rows and one with the service notes of the period. Every
// later selection of documents, people and products depends on them, so this runs before any
// record is written.
void GeracaoTaf::CriarTabelasDeTrabalho()
{
    // Counts the runs of this process, atomically so that runs in different threads get different
    // numbers. The third run uses #TEMPEFD3 and #TEMPNFS3. In SQL Server a table with # belongs to
    // its session, so only runs sharing a connection could meet.
    static std::atomic<int> execucoes{0};
    const int n = ++execucoes;
    tempEFD_ = QStringLiteral("#TEMPEFD%1").arg(n);
    tempNFS_ = QStringLiteral("#TEMPNFS%1").arg(n);
    // an origin not ticked makes its table over a period without days, so it exists and is empty
    const QDateTime inicio(opcoes_.DataIni, QTime(0, 0));
    const QDateTime fim(opcoes_.DataFim, QTime(0, 0));
    // Ends the day before the period begins: for a start on 1 March the range would run from 1
    // March back to the last day of February and hold nothing.
    const QDateTime nenhum = inicio.addDays(-1);
    progresso_->Fase(QString::fromUtf8("Criando arquivo temporário..."));
    progresso_->Preparar(20, 5, 100);
    progresso_->AvancarItem();
    // Set before the first statement and not after the last. If the second table fails, the
    // destructor still drops the first, and the failed drop of the missing one is swallowed there.
    tabelasCriadas_ = true;
    // One row per fiscal-book entry, so a document may have several. DOCPAG and DOCREC are joined
    // under the row's own Tabela, so a key is looked up only in the table it belongs to and at
    // most one of p and r is filled. A document kind without a fiscal model gets 00, which
    // EscreverDocumentos leaves out.
    Executar(QString::fromUtf8(
                 "select f.Tabela as Tabela, f.NUMINT as NUMINT, f.Chave as Chave, f.FILIAL as Filial, f.NUMCAD as Numcad, "
                 "case when f.Tabela = 'DOCREC' then ld.FILIAL end as FilialDestino, f.Tipo as Tipo, f.MOVIMENTO as Movimento, "
                 "f.[Situação] as [Situação], "
                 // a document without items of its own is marked so, for the consumption product to stand for them
                 "case when f.Bloco in ('DOCPAG', 'DOCREC') and not exists (select 1 from DOCPAGIT i where f.Tabela = 'DOCPAG' and i.NUMINT = f.NUMINT "
                 "and coalesce(i.Componente, 'N') = 'N') and not exists (select 1 from DOCRECIT i where f.Tabela = 'DOCREC' and i.NUMINT = f.NUMINT "
                 "and coalesce(i.Componente, 'N') = 'N') then case when f.MOVIMENTO = 'Entrada' then 'Entrada Sem Itens' else 'Saída Sem Itens' end "
                 "else f.Bloco end as Bloco, coalesce(t.MODFISCAL, '00') as ModFiscal, "
                 // who issued the note, as the document records it; when it records nothing, a payable's
                 // note is the supplier's and a receivable's our own
                 "case when upper(coalesce(p.[EmissãoNotaFiscal], r.[EmissãoNotaFiscal], '')) in ('P', 'T') "
                 "then upper(coalesce(p.[EmissãoNotaFiscal], r.[EmissãoNotaFiscal])) when f.Tabela = 'DOCPAG' then 'T' else 'P' end "
                 "as EmitenteNFEntrada, "
                 "f.SERDOC as SERDOC, f.NUMDOC as NUMDOC, f.DATAEMI as DataEmi, f.DATMOV as DATMOV, f.CODFIS as CODFIS "
                 "into %TEMPEFD% from FDocfinRegFisNova(:DataIni, :DataFim) f left join DOCUMENT t on t.CODDOC = f.CODDOC "
                 "left join DOCPAG p on f.Tabela = 'DOCPAG' and p.NUMINT = f.NUMINT "
                 "left join DOCREC r on f.Tabela = 'DOCREC' and r.NUMINT = f.NUMINT left join LOCAL ld on ld.LOCAL = r.DESTINO "
                 "where f.Bloco not in ('ICMS ST DOCPAG ENTRADA', 'ICMS ST DOCREC ENTRADA')"),
             {{QStringLiteral("DataIni"), inicio}, {QStringLiteral("DataFim"), opcoes_.Produtos ? fim : nenhum}});
    // one row per service note that has items: whole days of the period
    const QDateTime ate = opcoes_.Servicos ? fim.addDays(1) : inicio;
    // %1 is the table, %2 the person's column, %3 the movement date with the issue date behind it,
    // %4 the into clause, %5 an extra condition and %6 the kind. The end of the period is
    // exclusive, so a note issued late on the last day is still in. Cancelled notes and notes that
    // carry a CODFIS are left out.
    const QString servicos = QString::fromUtf8(
        "select '%1' as Tabela, lo.FILIAL as filial, d.NUMINT as NUMINT, d.%2 as NUMCAD, '00' as [Situação], '98' as MODFISCAL, "
        "d.SERDOC as Serdoc, d.NUMDOC as NUMDOC, d.DATAEMI as Dataemi, coalesce(d.%3, d.DATAEMI) as DATMOV %4 "
        "from %1 d left join LOCAL lo on lo.LOCAL = d.LOCAL "
        "where d.Tipo = %6 and d.CODFIS is null and d.DATAEMI >= :Inicio and d.DATAEMI < :Fim "
        "and coalesce(d.SITPGTO, '') <> 'C' %5 and exists (select 1 from %1IT i where i.NUMINT = d.NUMINT)");
    const std::vector<std::pair<QString, QVariant>> periodo = {{QStringLiteral("Inicio"), inicio}, {QStringLiteral("Fim"), ate}};
    // This statement creates the table through its into clause, so it must run before the insert
    // below, even when it finds no notes. It also fixes the column widths: Tabela is as wide as
    // the literal DOCREC, which DOCPAG fits.
    Executar(servicos.arg(QStringLiteral("DOCREC"), QStringLiteral("CLIENTE"), QStringLiteral("DATSAI"), QStringLiteral("into %TEMPNFS%"),
                          QStringLiteral("and coalesce(d.eRegistroF100, 'N') = 'N'"), Tipo(TipoTaf::NotaDeServico)),
             periodo);
    // The column list has to follow the order of the select above, as the values are matched by
    // position. The into clause and the extra condition are passed as empty texts.
    Executar(QStringLiteral("insert into %TEMPNFS% (Tabela, filial, NUMINT, NUMCAD, [Situação], MODFISCAL, Serdoc, NUMDOC, Dataemi, DATMOV) ")
                 + servicos.arg(QStringLiteral("DOCPAG"), QStringLiteral("FORNECEDOR"), QStringLiteral("DATENT"), QString(), QString(),
                                Tipo(TipoTaf::NotaDeServico)),
             periodo);
    progresso_->AvancarItem();
}

// Puts the heading in front of the first message of its group and marks it as listed through the
// caller's flag. Any entry in ocorrencias_ makes ExecutarExportacaoTaf ask before saving.
void GeracaoTaf::Ocorrencia(bool &cabecalhoListado, const QStringList &cabecalho, const QString &texto)
{
    if (!cabecalhoListado) {
        ocorrencias_ << cabecalho;
        cabecalhoListado = true;
    }
    ocorrencias_ << texto;
}

// Applies only when the head office has AtividadeEFD 0. That value is read by
// EscreverIdentificacao; if it had not run, atividadeEFD_ would be empty and no product would be
// checked.
void GeracaoTaf::VerificarNCM(const LinhaTaf &produto)
{
    if (atividadeEFD_ == u"0" && produto.Valor(QStringLiteral("codipi")).toString().trimmed().isEmpty())
        Ocorrencia(cabecalhoNCM_, CabecalhoDoNCM(),
                   QString::fromUtf8("NCM do produto %1 não está preenchido.").arg(TextoTaf(produto.Valor(QStringLiteral("numref")))));
}

// Defines the named sets for declarant, accountant, accounting firm, contact and software house,
// then writes the opening records. It also keeps atividadeEFD_ for the later product check.
void GeracaoTaf::EscreverIdentificacao()
{
    LinhaTaf t001;
    // The join on 1 = 1 sets the company row beside the branch, to lend its e-mail when the branch
    // has none. Only the first row is read.
    if (auto d = Consulta(QString::fromUtf8("select f.Filialtaf, f.DESCFIL, f.Email, p.Email as EmailEmpresa, f.OptanteSimplesNacional, f.Matriz, "
                                            "f.[CódigoARIANP], f.IND_DESONERACAO, f.AtividadeEFD from FILIAL f left join PEMPRESA p on 1 = 1 "
                                            "where f.FILIAL = :Filial"),
                          {{QStringLiteral("Filial"), opcoes_.Matriz.trimmed()}});
        !d->isEmpty()) {
        t001.Definir(QStringLiteral("Filial"), Texto(*d, "Filialtaf"));
        t001.Definir(QStringLiteral("Nome"), Texto(*d, "DESCFIL"));
        const QString email = Texto(*d, "Email");
        t001.Definir(QStringLiteral("Email"), email.trimmed().isEmpty() ? Texto(*d, "EmailEmpresa") : email);
        t001.Definir(QStringLiteral("CRT"), CrtDaFilial(Texto(*d, "OptanteSimplesNacional")));
        t001.Definir(QStringLiteral("Matriz"), Texto(*d, "Matriz"));
        t001.Definir(QStringLiteral("ANP"), Texto(*d, "CódigoARIANP"));
        t001.Definir(QStringLiteral("IND_DESONERACAO"), Texto(*d, "IND_DESONERACAO"));
        atividadeEFD_ = Texto(*d, "AtividadeEFD").trimmed();
    }
    // Set outside the block above, as the months come from the options: March 2024 gives 032024.
    t001.Definir(QStringLiteral("MesIni"), opcoes_.DataIni.toString(QStringLiteral("MMyyyy")));
    t001.Definir(QStringLiteral("MesFim"), opcoes_.DataFim.toString(QStringLiteral("MMyyyy")));
    escritor_.DefinirConjunto(QStringLiteral("T001"), t001);

    // Looks a person up by the typed code. A code that is not a number would become 0, but the
    // checks before the run have already refused it.
    const auto pessoa = [this](const QString &codigo, const QString &sql) {
        int n = 0;
        Inteiro(codigo, n);
        return Consulta(sql, {{QStringLiteral("Numcad"), n}});
    };
    LinhaTaf contador;
    if (auto d = pessoa(opcoes_.Contador, QStringLiteral("select NOMECAD, CGCCPF, TELEFONE, CELULAR from CADASTRO where NUMCAD = :Numcad")); !d->isEmpty()) {
        contador.Definir(QStringLiteral("nomecad"), Texto(*d, "NOMECAD"));
        // Written as a CPF only when shorter than 14 characters, so a CNPJ is never put in that
        // column.
        if (const QString c = Texto(*d, "CGCCPF"); Tamanho(c) < 14)
            contador.Definir(QStringLiteral("CPF"), c);
        contador.Definir(QStringLiteral("telefone"), Texto(*d, "TELEFONE"));
        contador.Definir(QStringLiteral("celular"), Texto(*d, "CELULAR"));
    }
    contador.Definir(QStringLiteral("CRC"), opcoes_.CRC);
    escritor_.DefinirConjunto(QStringLiteral("Contador"), contador);

    LinhaTaf contabilidade;
    if (auto d = pessoa(opcoes_.Contabilidade,
                        QString::fromUtf8("select c.*, m.[CódigoIBGE] as IBGE from CADASTRO c left join [Municípios] m on m.Cidade = c.CIDADE and m.UF = c.ESTADO "
                                          "where c.NUMCAD = :Numcad"));
        !d->isEmpty()) {
        const QString doc = Texto(*d, "CGCCPF");
        // Fourteen characters make a legal entity, type 2, which also gets its CNPJ below. Any
        // other length gives type 1 and no CNPJ.
        contabilidade.Definir(QStringLiteral("Tipo"), Tamanho(doc) == 14 ? QStringLiteral("2") : QStringLiteral("1"));
        contabilidade.Definir(QStringLiteral("nomecad"), Texto(*d, "NOMECAD"));
        if (Tamanho(doc) == 14)
            contabilidade.Definir(QStringLiteral("CNPJ"), doc);
        for (const char *c : {"cep", "endereco", "numero", "complemento", "bairro", "email", "estado"})
            contabilidade.Definir(QString::fromLatin1(c), Texto(*d, c));
        const QString tel = Texto(*d, "TELEFONE");
        contabilidade.Definir(QStringLiteral("DDD"), Ddd(tel));
        contabilidade.Definir(QStringLiteral("telefone"), tel.mid(2));
        contabilidade.Definir(QString::fromUtf8("CódigoIBGE"), Texto(*d, "IBGE"));
    }
    escritor_.DefinirConjunto(QStringLiteral("Contabilidade"), contabilidade);

    LinhaTaf contato;
    if (auto d = pessoa(opcoes_.Contato, QStringLiteral("select EMAIL, NOMECAD, CGCCPF, TELEFONE, CELULAR from CADASTRO where NUMCAD = :Numcad")); !d->isEmpty()) {
        contato.Definir(QStringLiteral("email"), Texto(*d, "EMAIL"));
        contato.Definir(QStringLiteral("nomecad"), Texto(*d, "NOMECAD"));
        if (const QString c = Texto(*d, "CGCCPF"); Tamanho(c) < 14)
            contato.Definir(QStringLiteral("CPF"), c);
        const QString tel = Texto(*d, "TELEFONE"), cel = Texto(*d, "CELULAR");
        contato.Definir(QStringLiteral("DDD"), Ddd(tel));
        contato.Definir(QStringLiteral("Telefone"), tel.mid(2));
        contato.Definir(QStringLiteral("DDDCelular"), Ddd(cel));
        contato.Definir(QStringLiteral("Celular"), cel.mid(2));
    }
    escritor_.DefinirConjunto(QStringLiteral("Contato"), contato);

    const SoftwareHouse casa = SoftwareHouseDaInstalacao();
    LinhaTaf sh;
    sh.Definir(QStringLiteral("CNPJ"), casa.CNPJ);
    sh.Definir(QStringLiteral("RazaoSocial"), casa.RazaoSocial);
    sh.Definir(QStringLiteral("Contato"), casa.Contato);
    sh.Definir(QStringLiteral("Telefone"), casa.Telefone);
    sh.Definir(QStringLiteral("Email"), casa.Email);
    escritor_.DefinirConjunto(QStringLiteral("SoftwareHouse"), sh);

    // These three receive no line of their own, so the sets defined above have to be in place
    // before them.
    escritor_.Registro(QStringLiteral("T001"));
    escritor_.Registro(QStringLiteral("T001AN"));
    escritor_.Registro(QStringLiteral("T002"));
}

// Writes a T003 for each registration and then one for each branch that received a transfer. The
// COD_PART written by EscreverDocumentos points to these rows, by registration number or by branch
// code.
void GeracaoTaf::EscreverParticipantes()
{
    // the registrations the documents name, with the supplier's role where one is a supplier; the
    // branches that received a transfer come after them
    std::vector<SelecaoTaf> cadastros, filiais;
    // Selections joined through Linha yield branch codes and the others registration numbers. The
    // two must not be united, because a branch code could be read as a person's number.
    for (const SelecaoTaf &s : SelecoesDoRegistroTaf("T003"))
        (s.junta == SelecaoTaf::Linha ? filiais : cadastros).push_back(s);
    std::map<int, bool> pessoas; // number → met as a supplier in the fiscal book
    // The map keeps each number once and in rising order, however many selections name it. The
    // supplier flag starts false and is raised by the second query.
    for (auto d = Consulta(UniaoDasSelecoesTaf(cadastros)); !d->eof(); d->next())
        pessoas.try_emplace(d->field(0).asInteger(), false);
    // the ANP codes belong to the fiscal book's suppliers; a supplier met only in a payable service
    // note carries none
    std::vector<SelecaoTaf> fornecedores;
    // The table name may be a null pointer, so it is tested first, and QByteArray compares the
    // characters instead of the addresses.
    for (const SelecaoTaf &s : cadastros)
        if (!s.servicos && s.tabela && QByteArray(s.tabela) == "DOCPAG")
            fornecedores.push_back(s);
    for (auto d = Consulta(UniaoDasSelecoesTaf(fornecedores)); !d->eof(); d->next())
        pessoas[d->field(0).asInteger()] = true;

    progresso_->Preparar(5, int(pessoas.size()), 100);
    for (const auto &[numcad, fornecedor] : pessoas) {
        progresso_->AvancarItem();
        auto d = Consulta(QString::fromUtf8("select c.*, pa.[Código] as CodigoPais, m.[CódigoIBGE] as IBGE, fo.[Instalação2ANP] as ANP2, "
                                            "fo.[CódigoANPAtividadeEcon] as ANPAtividade, fo.OptanteCPRB as CPRB "
                                            "from CADASTRO c left join [País] pa on pa.Nome = c.PAIS "
                                            "left join [Municípios] m on m.Cidade = c.CIDADE and m.UF = c.ESTADO "
                                            "left join FORNEC fo on fo.FORNECEDOR = c.NUMCAD where c.NUMCAD = :Numcad"),
                          {{QStringLiteral("Numcad"), numcad}});
        // A number that the documents name but CADASTRO lacks gets no T003.
        if (d->isEmpty())
            continue;
        LinhaTaf l;
        l.Definir(QStringLiteral("Numcad"), QString::number(numcad));
        l.Definir(QStringLiteral("NOMECAD"), Texto(*d, "NOMECAD"));
        QString pais = Texto(*d, "CodigoPais").trimmed();
        // A four-digit country code is padded to five: 1058 becomes 01058, the form the branches
        // below use as a constant.
        if (pais.size() == 4)
            pais.prepend(u'0');
        l.Definir(QString::fromUtf8("Código"), pais);
        const QString doc = Texto(*d, "CGCCPF");
        if (Tamanho(doc) == 14)
            l.Definir(QStringLiteral("CNPJ"), doc);
        if (Tamanho(doc) == 11)
            l.Definir(QStringLiteral("CPF"), doc);
        // The state registration goes with a CNPJ only; with any other document it is written
        // empty.
        l.Definir(QStringLiteral("IE"), Tamanho(doc) == 14 ? Texto(*d, "INSCEST") : QString());
        // Drops the two leading digits, which stand for the state, since ESTADO is written
        // separately: 3550308 gives 50308.
        l.Definir(QString::fromUtf8("CódigoIBGE"), Texto(*d, "IBGE").mid(2, 5));
        for (const char *c : {"Suframa", "ENDERECO", "NUMERO", "COMPLEMENTO", "BAIRRO", "ESTADO", "CEP", "EMAIL"})
            l.Definir(QString::fromLatin1(c), Texto(*d, c));
        l.Definir(QString::fromUtf8("InscriçãoMunicipal"), Texto(*d, "InscriçãoMunicipal"));
        const QString tel = Texto(*d, "TELEFONE");
        // Unlike Ddd, the area code goes out here without a leading 0: 1133334444 gives 11 and
        // 33334444. The number is cut at twenty characters.
        l.Definir(QStringLiteral("DDDFone"), tel.left(2));
        l.Definir(QStringLiteral("Fone"), tel.mid(2, 20));
        const QString inclusao = DataTaf(d->fieldByName(QStringLiteral("DATAINCALT")).value());
        // A registration without a date gets this fixed day, so the column is never empty.
        l.Definir(QStringLiteral("DATAINC"), inclusao.isEmpty() ? QStringLiteral("20170101") : inclusao);
        l.Definir(QStringLiteral("TipoPessoa"), Tamanho(doc) == 14 ? QStringLiteral("2") : QStringLiteral("1"));
        // one row per registration: a customer who is also a supplier carries the supplier's ANP codes
        if (fornecedor) {
            l.Definir(QString::fromUtf8("Instalação2ANP"), Texto(*d, "ANP2"));
            l.Definir(QString::fromUtf8("CódigoANPAtividadeEcon"), Texto(*d, "ANPAtividade"));
        }
        const QString simples = Texto(*d, "TipoSimplesNacional").trimmed();
        // The stored code is turned into a yes or no: 1 or blank gives 0, anything else gives 1.
        l.Definir(QStringLiteral("TipoSimplesNacional"), (simples.isEmpty() ? QStringLiteral("1") : simples) != u"1" ? QStringLiteral("1") : QStringLiteral("0"));
        const QString esportiva = Texto(*d, "eAssociacaoEsportiva").trimmed();
        // Blank or N gives 2, anything else 1. This differs from OptanteCPRB below, where the same
        // no is written as 0.
        l.Definir(QStringLiteral("eAssociacaoEsportiva"), esportiva.isEmpty() || esportiva.compare(u"N", Qt::CaseInsensitive) == 0 ? QStringLiteral("2") : QStringLiteral("1"));
        const QString cprb = Texto(*d, "CPRB").trimmed();
        // CPRB comes from the supplier's table, so a person who is not a supplier has it null and
        // gets 0.
        l.Definir(QStringLiteral("OptanteCPRB"), cprb.isEmpty() || cprb.compare(u"N", Qt::CaseInsensitive) == 0 ? QStringLiteral("0") : QStringLiteral("1"));
        escritor_.Registro(QStringLiteral("T003"), l);
    }

    // the branches that received a transfer
    auto d = Consulta(QString::fromUtf8(
        "select f.*, p.CGC as CGCEmpresa, m.[CódigoIBGE] as IBGE from FILIAL f left join PEMPRESA p on 1 = 1 "
        "left join [Municípios] m on m.Cidade = f.CIDADE and m.UF = f.ESTADO "
        "where f.FILIAL in (select y.Valor from (%1) y) order by f.FILIAL").arg(UniaoDasSelecoesTaf(filiais)));
    for (; !d->eof(); d->next()) {
        progresso_->AvancarItem();
        LinhaTaf l;
        // The branch code takes the place of the registration number, matching what a transfer
        // writes in COD_PART.
        l.Definir(QStringLiteral("Numcad"), Texto(*d, "FILIAL"));
        l.Definir(QStringLiteral("NOMECAD"), Texto(*d, "DESCFIL"));
        l.Definir(QString::fromUtf8("Código"), QStringLiteral("01058"));
        const QString cgc = Texto(*d, "CGCEmpresa").trimmed(), estab = Texto(*d, "ESTAB").trimmed();
        // A branch's number is the company's first eight digits followed by its own establishment
        // part: 11222333 and 000262 give 11222333000262. A branch without that part uses the
        // company's number whole.
        const QString numero = estab.isEmpty() ? cgc : cgc.left(8) + estab;
        if (numero.size() == 14)
            l.Definir(QStringLiteral("CNPJ"), numero);
        if (numero.size() == 11)
            l.Definir(QStringLiteral("CPF"), numero);
        if (numero.size() == 14)
            l.Definir(QStringLiteral("IE"), Texto(*d, "INCEST"));
        l.Definir(QString::fromUtf8("CódigoIBGE"), Texto(*d, "IBGE").mid(2, 5));
        for (const char *c : {"Suframa", "ENDERECO", "NUMERO", "BAIRRO", "ESTADO", "CEP", "EMAIL"})
            l.Definir(QString::fromLatin1(c), Texto(*d, c));
        l.Definir(QStringLiteral("COMPLEMENTO"), Texto(*d, "Complement"));
        l.Definir(QString::fromUtf8("InscriçãoMunicipal"), Texto(*d, "InscriçãoMunicipal"));
        const QString tel = Texto(*d, "TELEFONE");
        l.Definir(QStringLiteral("DDDFone"), tel.left(2));
        l.Definir(QStringLiteral("Fone"), tel.mid(2, 20));
        // From here on, the date, the person type, the sports association and the CPRB option are
        // constants for a branch; only the Simples option is read.
        l.Definir(QStringLiteral("DATAINC"), QStringLiteral("20010101"));
        l.Definir(QStringLiteral("TipoPessoa"), QStringLiteral("2"));
        const QString simples = Texto(*d, "OptanteSimplesNacional").trimmed().toUpper();
        l.Definir(QStringLiteral("TipoSimplesNacional"), simples == u"S" || simples == u"E" ? QStringLiteral("1") : QStringLiteral("0"));
        l.Definir(QStringLiteral("eAssociacaoEsportiva"), QStringLiteral("2"));
        l.Definir(QStringLiteral("OptanteCPRB"), QStringLiteral("0"));
        // a branch's complement goes as stored
        escritor_.Registro(QStringLiteral("T003"), l, {12});
    }
}

// Reads the products, then writes their units (T005) and then the products themselves (T007). The
// lines are held in memory because the units go first but are known only after the last product is
// read.
void GeracaoTaf::EscreverProdutos()
{
    const QString sql = UniaoDasSelecoesTaf(SelecoesDoRegistroTaf("T007"));
    std::set<int> produtos; // a product met by both tables once
    for (auto d = Consulta(sql); !d->eof(); d->next())
        produtos.insert(d->field(0).asInteger());

    std::vector<LinhaTaf> linhas;
    QStringList unidades;
    for (const int numref : produtos) {
        auto d = Consulta(QString::fromUtf8("select r.*, cs.CODIGO as ListaTaf from REF r left join COD_SER cs on cs.COD_SER = r.[ItemListaServiço] "
                                            "where r.NUMREF = :Numref"),
                          {{QStringLiteral("Numref"), numref}});
        // A number with no row in REF is skipped and adds no unit either.
        if (d->isEmpty())
            continue;
        LinhaTaf l;
        // Turns a null field into an empty QVariant, so the record receives a missing value and
        // not a zero or a blank text.
        const auto valor = [&d](const QString &c) { return d->fieldByName(c).isNull() ? QVariant() : d->fieldByName(c).value(); };
        for (const char *c : {"numref", "ident", "Códigogtin", "unidade", "TipoItemEFD", "codipi", "Códigoextipi", "GêneroItemEFD", "CEST",
                              "Origem", "REDICMS"})
            l.Definir(QString::fromUtf8(c), valor(QString::fromUtf8(c)));
        // The service list code comes from the joined COD_SER row, not from the key stored on the
        // product.
        l.Definir(QString::fromUtf8("ItemListaServiço"), valor(QStringLiteral("ListaTaf")));
        l.Definir(QStringLiteral("DATAINC"), DataTaf(d->fieldByName(QStringLiteral("DATAINC")).value()));
        l.Definir(QStringLiteral("AliqICMS"), valor(QStringLiteral("ICMS")));
        l.Definir(QStringLiteral("AliqIPI"), valor(QStringLiteral("ipi")));
        // Blank units are ignored, and trimming makes differently padded spellings count as one.
        if (const QString u = Texto(*d, "unidade").trimmed(); !u.isEmpty() && !unidades.contains(u))
            unidades << u;
        linhas.push_back(std::move(l));
    }
    // the units of the products written, each once
    std::sort(unidades.begin(), unidades.end());
    // A unit that products use but UNIDADE does not hold is left out.
    for (const QString &u : unidades) {
        auto d = Consulta(QStringLiteral("select CODIGO as codigo, DESCRICAO as Descricao from UNIDADE where CODIGO = :Codigo"), {{QStringLiteral("Codigo"), u}});
        if (!d->isEmpty())
            escritor_.Registro(QStringLiteral("T005"), Linha(*d));
    }
    progresso_->Preparar(5, int(linhas.size()), 100);
    for (const LinhaTaf &l : linhas) {
        // Runs once per product, as the set above removed repeats. A product without NCM is listed
        // and still written.
        VerificarNCM(l);
        progresso_->AvancarItem();
        escritor_.Registro(QStringLiteral("T007"), l);
    }
}

// Writes the operation natures (T009) and the standard remarks (T001AK). Only codes that the
// selections name are written, each list in code order.
void GeracaoTaf::EscreverNaturezasEObservacoes()
{
    for (auto d = Consulta(QString::fromUtf8("select n.COD_NAT, n.DESCR_NAT from [NaturezaOperação] n where n.COD_NAT in (select y.Valor from (%1) y) "
                                             "order by n.COD_NAT")
                               .arg(UniaoDasSelecoesTaf(SelecoesDoRegistroTaf("T009"))));
         !d->eof(); d->next())
        escritor_.Registro(QStringLiteral("T009"), Linha(*d));
    for (auto d = Consulta(QStringLiteral("select o.CODOBS, o.DESCOBS from OBSERV o where o.CODOBS in (select y.Valor from (%1) y) order by o.CODOBS")
                               .arg(UniaoDasSelecoesTaf(SelecoesDoRegistroTaf("T001AK"))));
         !d->eof(); d->next())
        escritor_.Registro(QStringLiteral("T001AK"), Linha(*d));
}

// Writes the registers that the documents refer to. EscreverIdentificacao has to come before
// EscreverProdutos, since it reads the activity that decides the NCM check.
void GeracaoTaf::EscreverCadastros()
{
    progresso_->Avancar();
    progresso_->Preparar(20, 38, 100);
    progresso_->Fase(QStringLiteral("Iniciando consultas..."));
    progresso_->Avancar();
    progresso_->Passo(60);
    progresso_->Fase(QStringLiteral("Montando arquivo..."));
    EscreverIdentificacao();
    EscreverParticipantes();
    EscreverProdutos();
    EscreverNaturezasEObservacoes();
}

// Progress is reported from the first step on, so DefinirProgresso must be called before this.
// Nothing reaches the disk here; that is left to Salvar.
void GeracaoTaf::Montar()
{
    CriarTabelasDeTrabalho();
    EscreverRegistros();
}

// Registers first, then the documents, then the CPRB. The CST occurrences raised by the documents
// are therefore listed after the NCM ones.
void GeracaoTaf::EscreverRegistros()
{
    EscreverCadastros();
    EscreverDocumentos();
    EscreverCPRB();
    progresso_->Avancar();
}

// Writes a T082 for each activity line of the period's apurações and, after the last line of each
// apuração, its processes and adjustments. For rows with ids 7, 7 and 9 the order is two T082, the
// details of 7, one T082, the details of 9.
void GeracaoTaf::EscreverCPRB()
{
    // Each date is matched to one whole day, whatever its time: for March, DataIni from 1 March up
    // to but not including 2 March, and DataFim from 31 March up to but not including 1 April. The
    // order by a.id keeps the lines of an apuração together, which the loop below needs. The inner
    // join means one without activities writes nothing.
    auto a = Consulta(QStringLiteral("select a.id, a.DataIni, a.DataFim, a.VL_REC_TOT_EST, a.INFO_COMPL, a.VLRSUSPCPRB, i.COD_ATIV_ECON, "
                                     "i.VL_REC_ATIV_ESTAB, i.VL_EXC, i.VL_BC_CONT, i.ALIQ_CONT, i.VL_CONT_APU "
                                     "from ApuracaoContribuicaoReceitaBruta a join ApuracaoContribuicaoReceitaBrutaIt i on i.idApuracao = a.id "
                                     "where a.Filial = :Filial and a.DataIni >= :Inicio and a.DataIni < :InicioSeguinte "
                                     "and a.DataFim >= :Fim and a.DataFim < :FimSeguinte order by a.id, i.id"),
                      {{QStringLiteral("Filial"), opcoes_.Matriz.trimmed()},
                       {QStringLiteral("Inicio"), QDateTime(opcoes_.DataIni, QTime(0, 0))},
                       {QStringLiteral("InicioSeguinte"), QDateTime(opcoes_.DataIni.addDays(1), QTime(0, 0))},
                       {QStringLiteral("Fim"), QDateTime(opcoes_.DataFim, QTime(0, 0))},
                       {QStringLiteral("FimSeguinte"), QDateTime(opcoes_.DataFim.addDays(1), QTime(0, 0))}});
    // an apuração's processes and adjustments once, after its last activity line
    const auto fechar = [this](const QVariant &id) {
        // Processes and adjustments are queried apart from the activities, because joining them in
        // would repeat each activity line for each of them.
        for (auto p = Consulta(QStringLiteral("select NUM_PROC, IND_PROC, CODSUSP, VLRCPRBSUSP from ApuracaoContribuicaoReceitaBrutaProc "
                                              "where idApuracao = :Id order by id"),
                               {{QStringLiteral("Id"), id}});
             !p->eof(); p->next())
            escritor_.Registro(QStringLiteral("T082AB"), Linha(*p));
        for (auto j = Consulta(QStringLiteral("select TPAJUSTE, CODAJUSTE, VLRAJUSTE, DESCAJUSTE, DTAJUSTE from ApuracaoContribuicaoReceitaBrutaAjustes "
                                              "where idApuracao = :Id order by id"),
                               {{QStringLiteral("Id"), id}});
             !j->eof(); j->next())
            escritor_.Registro(QStringLiteral("T082AC"), Linha(*j));
    };
    int apuracoes = 0;
    // The conditions repeat those of the main query and have to be changed together with them; the
    // result only sizes the progress.
    for (auto c = Consulta(QStringLiteral("select count(*) from ApuracaoContribuicaoReceitaBruta a where a.Filial = :Filial and a.DataIni >= :Inicio "
                                          "and a.DataIni < :InicioSeguinte and a.DataFim >= :Fim and a.DataFim < :FimSeguinte"),
                           {{QStringLiteral("Filial"), opcoes_.Matriz.trimmed()},
                            {QStringLiteral("Inicio"), QDateTime(opcoes_.DataIni, QTime(0, 0))},
                            {QStringLiteral("InicioSeguinte"), QDateTime(opcoes_.DataIni.addDays(1), QTime(0, 0))},
                            {QStringLiteral("Fim"), QDateTime(opcoes_.DataFim, QTime(0, 0))},
                            {QStringLiteral("FimSeguinte"), QDateTime(opcoes_.DataFim.addDays(1), QTime(0, 0))}});
         !c->eof(); c->next())
        apuracoes = c->field(0).asInteger();
    progresso_->Preparar(20, apuracoes, 100);
    progresso_->Fase(QString::fromUtf8("Analisando Apuração da CPRB..."));
    // Stays invalid until the first row, which keeps the loop from closing an apuração that was
    // never opened.
    QVariant atual;
    for (; !a->eof(); a->next()) {
        LinhaTaf l = Linha(*a);
        if (atual.isValid() && atual != l.Valor(QStringLiteral("id")))
            fechar(atual);
        if (atual != l.Valor(QStringLiteral("id")))
            progresso_->AvancarItem();
        // Updated only after both comparisons, which need the id of the previous row.
        atual = l.Valor(QStringLiteral("id"));
        // The record's dates are added in text form beside the raw columns that came with the row.
        l.Definir(QStringLiteral("DT_INI"), DataTaf(l.Valor(QStringLiteral("DataIni"))));
        l.Definir(QStringLiteral("DT_FIN"), DataTaf(l.Valor(QStringLiteral("DataFim"))));
        escritor_.Registro(QStringLiteral("T082"), l);
    }
    // No later row triggers the closing of the last apuração, so it is done here. With no rows at
    // all, atual is still invalid and nothing is written.
    if (atual.isValid())
        fechar(atual);
}

// Receives the codes already chosen by CstPisCofinsTaf, so a blank means that no source had one.
// PIS and COFINS are tested apart, and an item lacking both gives two messages. A product is
// listed again for each note it appears in.
void GeracaoTaf::VerificarCSTPisCofins(const QString &numref, const QString &numDoc, const QString &cstPis, const QString &cstCofins)
{
    if (cstPis.trimmed().isEmpty())
        Ocorrencia(cabecalhoCST_, CabecalhoDoCST(), QString::fromUtf8("CST do PIS do produto %1 da nota %2 não está preenchido.").arg(numref, numDoc));
    if (cstCofins.trimmed().isEmpty())
        Ocorrencia(cabecalhoCST_, CabecalhoDoCST(), QString::fromUtf8("CST da COFINS do produto %1 da nota %2 não está preenchido.").arg(numref, numDoc));
}

// Runs the whole export and tells its end in ResultadoTaf. Standard exceptions from the generation
// or the saving become a message with Falhou; the refusal check runs before the try and is not
// covered by it.
ResultadoTaf ExecutarExportacaoTaf(db::Connection &conexao, const OpcoesTaf &opcoes, const PerguntaTaf &perguntar, const OcorrenciaTaf &listar,
                                   ProgressoTaf *progresso)
{
    ResultadoTaf r;
    r.mensagem = RecusaDaExportacaoTaf(conexao, opcoes);
    if (!r.mensagem.isEmpty())
        return r;
    const QString nome = opcoes.Arquivo.trimmed();
    try {
        // Declared inside the try so that its destructor drops the work tables before the handler
        // for errors below runs.
        GeracaoTaf g(conexao, opcoes);
        g.DefinirProgresso(progresso);
        // The cancel is caught while g still exists, so it can be asked whether the tables were
        // created, and it is kept apart from the failures handled further down.
        try {
            g.Montar();
        } catch (const EAbort &) {
            // a cancel ends the run without a word; the work tables go with it
            r.tabelasCriadas = g.TabelasCriadas();
            r.desfecho = DesfechoTaf::Cancelado;
            r.mensagem.clear();
            return r;
        }
        // Copied before the question, so the caller has the occurrences and replacements even when
        // the file is not saved or the saving fails.
        r.tabelasCriadas = g.TabelasCriadas();
        r.ocorrencias = g.Ocorrencias();
        r.trocas = g.Escritor().Trocas();
        // The messages are shown before the question, so whoever answers has seen them. The
        // callback is optional.
        if (listar)
            for (const QString &l : r.ocorrencias)
                listar(l);
        if (!r.ocorrencias.isEmpty()) {
            // Without a callback to ask, the answer counts as no, and a run with occurrences
            // leaves no file.
            if (!perguntar || !perguntar(QString::fromUtf8("Existem ocorrências na geração. Deseja gerar o arquivo assim mesmo?"))) {
                r.desfecho = DesfechoTaf::NaoGerado;
                r.mensagem = QString::fromUtf8("Arquivo '%1' não foi gerado pois existem erros de validação").arg(nome);
                return r;
            }
            g.Salvar();
            r.desfecho = DesfechoTaf::GeradoComErros;
            r.mensagem = QString::fromUtf8("Arquivo '%1' foi gerado com erros de validação").arg(nome);
            return r;
        }
        g.Salvar();
        r.desfecho = DesfechoTaf::Gerado;
        r.mensagem = QString::fromUtf8("Arquivo '%1' foi gerado com sucesso").arg(nome);
    } catch (const std::exception &e) {
        // Also reached when Salvar throws, after the occurrences have been listed; they stay in
        // the result beside the failure message.
        r.desfecho = DesfechoTaf::Falhou;
        r.mensagem = QString::fromUtf8("Arquivo '%1' não foi gerado: %2").arg(nome, QString::fromUtf8(e.what()));
    }
    return r;
}

}
