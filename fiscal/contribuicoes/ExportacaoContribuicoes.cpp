/*
 * Makes the whole file in memory through one writer and saves it at the end. The blocks run first
 * and, while writing their lines, leave codes in a collector per branch and accounts in a shared
 * list; block 0 then turns those into its descriptive records. That is why EscreverBlocos has to
 * come before Concluir, and both before Salvar. The queries share one connection, which the
 * temporary table of documents depends on.
 */
#include "fiscal/contribuicoes/ExportacaoContribuicoes.h"

#include "fiscal/contribuicoes/BlocosContribuicoes.h"
#include "fiscal/contribuicoes/DocumentosContribuicoes.h"
#include "fiscal/contribuicoes/TabelasContribuicoes.h"

#include "Cb/motor/Motor.h"

#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"

#include <QDateTime>

#include <algorithm>
#include <atomic>
#include <exception>

namespace fiscal::contribuicoes {

namespace {

QString T(const db::Dataset &d, const char *campo)
{
    // Looked up by pointer, so a column the query did not return reads as empty text instead of
    // raising.
    const db::Field *f = d.findField(QString::fromUtf8(campo));
    return f && !f->isNull() ? f->asString().trimmed() : QString();
}

// Branch codes in code order, each once.
QStringList Ordenados(QStringList codigos)
{
    // Trimming comes before the duplicates are removed, so "01" and "01 " count as one branch. The
    // order is that of text: "10" comes before "2".
    for (QString &c : codigos)
        c = c.trimmed();
    codigos.removeAll(QString());
    codigos.removeDuplicates();
    std::sort(codigos.begin(), codigos.end());
    return codigos;
}

}

const std::vector<BlocoContribuicoes> &BlocosContribuicoes()
{
    // Built at the first call and shared by later runs, so the functions held in it must keep no
    // state of a run; they receive the run as an argument.
    static const std::vector<BlocoContribuicoes> blocos = {BlocoA(), BlocoC(), BlocoD(), BlocoF()};
    return blocos;
}

TGeracaoContribuicoes::TGeracaoContribuicoes(db::Connection &conexao, TOpcoesContribuicoes opcoes)
    : conexao_(conexao), opcoes_(std::move(opcoes)), escritor_(BlocosDoArquivo(), RegistrosDo9900())
{
    // The start date is read from the member, since the parameter has already been moved from. The
    // lambda takes its own copy, so counting fields does not reach back into this object.
    const QDate inicio = opcoes_.DataIni;
    escritor_.DefinirContagemDeCampos([inicio](const QString &r) { return CamposDoRegistro(r, inicio); });
}

TGeracaoContribuicoes::~TGeracaoContribuicoes()
{
    // A run whose blocks did not ask for the documents made no table, so there is nothing to drop.
    if (!documentosCriados_)
        return;
    // An exception leaving a destructor would end the program, and this one may run while another
    // error is already unwinding.
    try {
        db::Dataset apaga;
        apaga.setConnection(&conexao_);
        apaga.setSql(RemocaoDosDocumentos(documentos_));
        apaga.execSQL();
    } catch (const std::exception &) {
        // a broken connection took the table with it
    }
}

const QString &TGeracaoContribuicoes::Documentos()
{
    // Later calls get the same name back, so the fiscal book is read once however many blocks ask.
    if (documentosCriados_)
        return documentos_;
    // The counter is shared by the runs of the process and atomic, so runs on different threads
    // take different numbers: the first gets #DocumentosContribuicoes1, the next
    // #DocumentosContribuicoes2. The leading # makes the table local to the session, so it has to
    // be read through this same connection.
    static std::atomic<int> execucoes{0};
    documentos_ = QStringLiteral("#DocumentosContribuicoes%1").arg(++execucoes);
    db::Dataset cria;
    cria.setConnection(&conexao_);
    cria.setCommandTimeout(0);
    cria.setSql(CriacaoDosDocumentos(documentos_));
    cria.paramByName(QStringLiteral("DataIni")).setValue(QDateTime(opcoes_.DataIni, QTime(0, 0)));
    cria.paramByName(QStringLiteral("DataFim")).setValue(QDateTime(opcoes_.DataFim, QTime(0, 0)));
    cria.execSQL();
    // Set after the statement has succeeded: when the creation raises, the flag stays false and
    // the destructor does not try to drop a table that was not made.
    documentosCriados_ = true;
    return documentos_;
}

// Returns a dataset already open and owned by the caller, placed on its first row if it has one.
// Each call has a dataset of its own, so a caller can run another query while still walking the
// first.
std::unique_ptr<db::Dataset> TGeracaoContribuicoes::Consulta(const QString &sql, const std::vector<std::pair<QString, QVariant>> &parametros) const
{
    auto d = std::make_unique<db::Dataset>();
    d->setConnection(&conexao_);
    d->setLockType(db::LockType::ReadOnly);
    d->setCommandTimeout(0);
    d->setSql(sql);
    // A parameter the statement does not have is skipped without an error. EscreverContas relies
    // on this when it passes Data to a statement that has no :Data; a misspelt name is passed over
    // in the same way.
    for (const auto &[nome, valor] : parametros)
        if (db::Param *p = d->findParam(nome))
            p->setValue(valor);
    d->open();
    return d;
}

QString TGeracaoContribuicoes::Conta(const QString &regra, const QString &centroDeCusto)
{
    // A blank rule gives no account and does not reach the resolver.
    if (regra.trimmed().isEmpty())
        return {};
    QString conta = ctb::TContabilizacao::ResolverConta(regra.trimmed(), centroDeCusto.trimmed(), QStringLiteral("LCBA9"), QStringLiteral("CONTACC"),
                                                   QStringLiteral("CentroCusto"))
                        .trimmed();
    if (conta.contains(u'?'))
        conta.clear();
    // The list may hold the same account many times; EscreverContas removes the repeats. An
    // account resolved after EscreverContas has run gets no 0500 record.
    if (!conta.isEmpty())
        contas_ << conta;
    return conta;
}

QString TGeracaoContribuicoes::RegraDaCategoria(const QString &categoria) const
{
    const QString chave = categoria.trimmed();
    if (chave.isEmpty())
        return {};
    // many items share few categories: each is read once per run
    if (const auto achada = regras_.constFind(chave); achada != regras_.cend())
        return *achada;
    // A category without a row, or with a null account, is stored as an empty rule, so it is not
    // looked up again either. The cache is mutable because this method is const.
    auto e = Consulta(QStringLiteral("select CODCTA from EVENTO where CONTAEV = :Categoria"), {{QStringLiteral("Categoria"), chave}});
    const QString regra = e->isEmpty() ? QString() : T(*e, "CODCTA");
    regras_.insert(chave, regra);
    return regra;
}

QString TGeracaoContribuicoes::PrimeiroCentroDeCusto(const QString &tabela, qint64 numint) const
{
    // A column name cannot be a query parameter, so it is put into the text, chosen between two
    // fixed names. The comparison is exact: anything other than "DOCPAG" is searched as a DOCREC
    // key. The first posting number, then the lowest line ID, decides which cost centre counts as
    // the first.
    auto c = Consulta(QStringLiteral("select l.CONTACC from LCBA2 l join LCBA2Hdr h on h.NUMLCT = l.A02_NUMLCT where h.%1 = :Numint "
                                     "and coalesce(ltrim(rtrim(l.CONTACC)), '') <> '' order by h.NUMLCT, l.ID")
                          .arg(tabela == u"DOCPAG" ? QStringLiteral("ChaveDocpag") : QStringLiteral("ChaveDocrec")),
                      {{QStringLiteral("Numint"), numint}});
    return c->isEmpty() ? QString() : T(*c, "CONTACC");
}

QString TGeracaoContribuicoes::ContaDaProvisao(const QString &tabela, qint64 numint) const
{
    // the kind is the exact text the provision writes: the collation would also take it unaccented
    for (auto c = Consulta(QString::fromUtf8("select l.A02_CODCTA, h.Tipo as TIPOLANCAMENTO from LCBA2 l join LCBA2Hdr h on h.NUMLCT = l.A02_NUMLCT "
                                             "where h.%1 = :Numint and h.Tipo = 'Provisão' and l.Tipo = 'Categoria' order by l.A02_VALOR desc, l.ID")
                               .arg(tabela == u"DOCPAG" ? QStringLiteral("ChaveDocpag") : QStringLiteral("ChaveDocrec")),
                           {{QStringLiteral("Numint"), numint}});
         !c->eof(); c->next())
        if (T(*c, "TIPOLANCAMENTO") == QString::fromUtf8("Provisão"))
            return T(*c, "A02_CODCTA");
    // Reached when no provision line exists or when none has the exact kind. Rows come by falling
    // amount, with the line ID settling ties, so lines of 300 and 200 give the account of the 300
    // one.
    return {};
}

// One 0500 per account the records wrote, from the chart of accounts in force at the period's
// start (any plan when the company has none); an account not in the chart gives none.
void TGeracaoContribuicoes::EscreverContas()
{
    // Works on a copy, so ContasEscritas still returns the accounts in the order they were
    // written, repeats included.
    QStringList contas = contas_;
    contas.removeDuplicates();
    std::sort(contas.begin(), contas.end());
    auto planos = Consulta(QStringLiteral("select count(*) from LCBA1Hdr"));
    // A count gives one row even over an empty table, so the field can be read without testing for
    // an empty result.
    const bool comPlano = planos->field(0).asLargeInt() > 0;
    for (const QString &conta : contas) {
        // the level is the plan's: the code's parts under the plan's mask (the company's when the plan has none)
        auto c = Consulta(comPlano ? QStringLiteral("select c.*, h.Data as DATAPLANO, dbo.NivelContaContabil(c.A01_CODCTA, c.NUMPLC) as NIVEL "
                                                    "from LCBA1 c join LCBA1Hdr h on h.NUMPLC = c.NUMPLC "
                                                    "where c.NUMPLC = dbo.ObterNUMPLC(:Data) and c.A01_CODCTA = :Conta")
                                   : QStringLiteral("select c.*, null as DATAPLANO, dbo.NivelContaContabil(c.A01_CODCTA, c.NUMPLC) as NIVEL "
                                                    "from LCBA1 c where c.A01_CODCTA = :Conta order by c.NUMPLC"),
                          {{QStringLiteral("Data"), QDateTime(opcoes_.DataIni, QTime(0, 0))}, {QStringLiteral("Conta"), conta}});
        if (c->isEmpty())
            continue;
        // Without a plan the query returns a null date and the record's first field stays empty.
        // That query may also find the account under several plans; the row read is the one with
        // the lowest NUMPLC.
        const db::Field &data = c->fieldByName(QStringLiteral("DATAPLANO"));
        escritor_.Registro(QStringLiteral("0500"), {data.isNull() ? QString() : sped::Data(data.asDateTime().date()), T(*c, "NaturezaSPED"),
                                                    T(*c, "A01_TIPCTA"), T(*c, "NIVEL"), conta, T(*c, "A01_DESCTA"), T(*c, "ContaReferencial"),
                                                    QString()});
    }
}

void TGeracaoContribuicoes::Montar()
{
    // The order is fixed: Concluir describes the codes that EscreverBlocos gathers.
    EscreverBlocos();
    Concluir();
}

void TGeracaoContribuicoes::EscreverBlocos()
{
    // the blocks after 0 first: each names the establishments it has data for and, in their
    // collectors, the codes that block 0 then describes (the writer puts every block in its place)
    estabelecimentos_ = QStringList{opcoes_.Matriz};
    for (const BlocoContribuicoes &b : BlocosContribuicoes()) {
        // A block without an establishments function gets an empty list, so it is opened as having
        // no data and its writing function, which may be empty too, is not called.
        const QStringList filiais = b.estabelecimentos ? Ordenados(b.estabelecimentos(*this)) : QStringList();
        // The list of branches has to be known by now, because the indicator of data is given when
        // the block is opened, before any line of it exists.
        escritor_.AbrirBloco(b.bloco, !filiais.isEmpty());
        for (const QString &filial : filiais)
            b.escrever(*this, filial);
        escritor_.FecharBloco(b.bloco);
        // Added so that each branch with data also gets its 0140 group. A branch may come from
        // several blocks, or be the head office already in the list; Concluir removes the repeats.
        estabelecimentos_ << filiais;
    }
}

void TGeracaoContribuicoes::Concluir()
{
    // Opens block 0, which stays open through the establishments and the accounts until it is
    // closed below.
    EscreverAbertura();
    for (const QString &filial : Ordenados(estabelecimentos_))
        EscreverEstabelecimento(filial);
    // The accounts belong to the company and not to one branch, so they are written once, after
    // the last 0140 group.
    EscreverContas();
    escritor_.FecharBloco(QStringLiteral("0"));
    for (const char *b : {"M", "1"}) {
        escritor_.AbrirBloco(QString::fromLatin1(b), false);
        escritor_.FecharBloco(QString::fromLatin1(b));
    }
    // Comes last because block 9 counts the records of the whole file, its own included; a line
    // added afterwards would be missing from the totals.
    escritor_.Bloco9();
}

void TGeracaoContribuicoes::EscreverAbertura()
{
    TEscritorSped &w = escritor_;
    const QDate inicio = opcoes_.DataIni;
    auto m = Consulta(QString::fromUtf8("select f.*, e.RAZAO_SOC as NOMEEMPRESA, e.CGC as CNPJEMPRESA, e.ESTADO as ESTADOEMPRESA, "
                                        "mu.[CódigoIBGE] as IBGE from FILIAL f cross join PEMPRESA e "
                                        "left join [Municípios] mu on mu.Cidade = f.CIDADE and mu.UF = f.ESTADO where f.FILIAL = :Matriz"),
                      {{QStringLiteral("Matriz"), opcoes_.Matriz.trimmed()}});
    // When the head office is not registered the run goes on, and the fields read through c are
    // left empty.
    const bool temMatriz = !m->isEmpty();
    const auto c = [&](const char *coluna) { return temMatriz ? T(*m, coluna) : QString(); };
    // Record 0000 opens the file and stands before the block's own opening record, so it is
    // written before AbrirBloco.
    w.Registro(QStringLiteral("0000"), {VersaoDoLeiaute(inicio), opcoes_.Finalidade.left(1), opcoes_.Situacao.left(1), opcoes_.Recibo,
                                        sped::Data(inicio), sped::Data(opcoes_.DataFim), c("NOMEEMPRESA"), c("CNPJEMPRESA"),
                                        c("ESTADOEMPRESA"), c("IBGE"), c("Suframa"), c("IND_NAT_PJ"), c("IND_ATIV")});
    w.AbrirBloco(QStringLiteral("0"), true);
    {
        bool ok = false;
        const int contador = opcoes_.Contabilista.trimmed().toInt(&ok);
        // A blank accountant leaves ok false; the query then runs with 0 and its result is ignored
        // below.
        auto r = Consulta(QString::fromUtf8("select c.*, mu.[CódigoIBGE] as IBGE from CADASTRO c "
                                            "left join [Municípios] mu on mu.Cidade = c.CIDADE and mu.UF = c.ESTADO where c.NUMCAD = :Contador"),
                          {{QStringLiteral("Contador"), ok ? contador : 0}});
        // an accountant not registered gives the record with every field empty
        QStringList campos(13);
        // The list above and the one assigned here both have 13 fields and must stay equal in
        // length, so that the record has the same shape with or without an accountant.
        if (ok && !r->isEmpty()) {
            // The length decides the field: a document of 14 characters goes to the fourth field
            // and leaves the second empty, a shorter one such as 11 does the reverse.
            const QString doc = T(*r, "CGCCPF");
            campos = {T(*r, "NOMECAD"), doc.size() < 14 ? doc : QString(), opcoes_.CRC, doc.size() == 14 ? doc : QString(), T(*r, "CEP"),
                      T(*r, "ENDERECO"), T(*r, "NUMERO"), T(*r, "COMPLEMENTO"), T(*r, "BAIRRO"), T(*r, "TELEFONE"), T(*r, "FAX"),
                      T(*r, "EMAIL"), T(*r, "IBGE")};
        }
        w.Registro(QStringLiteral("0100"), campos);
    }
    QStringList regime = {opcoes_.Incidencia.left(1), c("IND_APRO_CRED"), c("COD_TIPO_CONT")};
    // The fourth field exists for periods starting on 1 July 2012 or later; one starting on 1 June
    // 2012 gets three. The constructor gives the field counter this same start date.
    if (inicio >= QDate(2012, 7, 1)) {
        const QString simples = c("OptanteSimplesNacional").toUpper();
        // "C" gives 9 and "X" gives 1, in either letter case; any other content leaves the field
        // present but empty.
        regime << (simples == u"C" ? QStringLiteral("9") : simples == u"X" ? QStringLiteral("1") : QString());
    }
    w.Registro(QStringLiteral("0110"), regime);
}

void TGeracaoContribuicoes::EscreverEstabelecimento(const QString &filial)
{
    TEscritorSped &w = escritor_;
    auto f = Consulta(QString::fromUtf8("select f.*, e.CGC as CNPJEMPRESA, mu.[CódigoIBGE] as IBGE from FILIAL f cross join PEMPRESA e "
                                        "left join [Municípios] mu on mu.Cidade = f.CIDADE and mu.UF = f.ESTADO where f.FILIAL = :Filial"),
                      {{QStringLiteral("Filial"), filial}});
    // A branch not registered still gets its 0140, with the code alone, so the records below it
    // have a parent. For a registered one the CNPJ is the first eight characters of the company's
    // followed by the branch's ESTAB: 12345678 and 000276 give 12345678000276.
    if (f->isEmpty())
        w.Registro(QStringLiteral("0140"), {filial, QString(), QString(), QString(), QString(), QString(), QString(), QString()});
    else
        w.Registro(QStringLiteral("0140"), {filial, T(*f, "DESCFIL"), T(*f, "CNPJEMPRESA").left(8) + T(*f, "ESTAB"), T(*f, "ESTADO"),
                                            T(*f, "INCEST"), T(*f, "IBGE"), T(*f, "InscriçãoMunicipal"), T(*f, "Suframa")});
    // the operator's regime of the social-security contribution, for exactly this period
    for (auto r = Consulta(QString::fromUtf8("select * from [Reg0145EFDContribuições] where Filial = :Filial and DataIni = :Inicio "
                                             "and DataFin = :Fim order by ID"),
                           {{QStringLiteral("Filial"), filial},
                            {QStringLiteral("Inicio"), QDateTime(opcoes_.DataIni, QTime(0, 0))},
                            {QStringLiteral("Fim"), QDateTime(opcoes_.DataFim, QTime(0, 0))}});
         !r->eof(); r->next()) {
        // A null amount stays an empty field, distinct from a zero, which is written as an amount.
        const auto v = [&](const char *coluna) {
            const db::Field &f = r->fieldByName(QString::fromUtf8(coluna));
            return f.isNull() ? QString() : sped::Centavos(sped::EmCentavos(f.asFloat()));
        };
        w.Registro(QStringLiteral("0145"), {T(*r, "COD_INC_TRIB"), v("VL_REC_TOT"), v("VL_REC_ATIV"), v("VL_REC_DEMAIS_ATIV"), T(*r, "INFO_COMPL")});
    }
    // The key is the trimmed code, the same text EscreverBlocos handed to the blocks. A branch
    // that named no codes, as the head office may, gets an empty collector here and the loops
    // below write nothing for it.
    const TColetorContribuicoes &coletor = coletores_[filial];
    // A QSet has no stable order, so the codes are copied and sorted; otherwise the same data
    // could give differently ordered files.
    QList<qint64> participantes(coletor.Participantes.begin(), coletor.Participantes.end());
    std::sort(participantes.begin(), participantes.end());
    for (const qint64 numcad : participantes) {
        auto r = Consulta(QString::fromUtf8("select c.*, mu.[CódigoIBGE] as IBGE, p.[Código] as PAISCOD from CADASTRO c "
                                            "left join [Municípios] mu on mu.Cidade = c.CIDADE and mu.UF = c.ESTADO "
                                            "left join [País] p on p.Nome = c.PAIS where c.NUMCAD = :Numcad"),
                          {{QStringLiteral("Numcad"), numcad}});
        // A participant without a registration is left out, though lines of other blocks may name
        // it.
        if (r->isEmpty())
            continue;
        const QString doc = T(*r, "CGCCPF");
        // 14 characters fill the CNPJ and 11 the CPF; any other length leaves both empty. The
        // state registration goes with a CNPJ alone.
        w.Registro(QStringLiteral("0150"), {QString::number(numcad), T(*r, "NOMECAD"), T(*r, "PAISCOD"), doc.size() == 14 ? doc : QString(),
                                            doc.size() == 11 ? doc : QString(), doc.size() == 14 ? T(*r, "INSCEST") : QString(), T(*r, "IBGE"),
                                            T(*r, "Suframa"), T(*r, "ENDERECO"), T(*r, "NUMERO"), T(*r, "COMPLEMENTO"), T(*r, "BAIRRO")});
    }
    // the items first, since their units join the units the lines named
    QStringList itens(coletor.Itens.begin(), coletor.Itens.end());
    // Compared as numbers, so item "9" comes before "10", which sorting as text would reverse.
    std::sort(itens.begin(), itens.end(), [](const QString &a, const QString &b) { return a.toLongLong() < b.toLongLong(); });
    // A copy: the units added from the item table do not enter the collector.
    QSet<QString> unidadesNomeadas = coletor.Unidades;
    // The 0200 lines wait here because the 0190 records go before them in the file, and the full
    // set of units is known once every item has been read.
    std::vector<QStringList> linhas0200;
    for (const QString &numref : itens) {
        auto r = Consulta(QString::fromUtf8("select r.*, dbo.TrocaCaracter(r.[ItemListaServiço], '.', '') as LISTASERVICO from REF r where r.NUMREF = :Numref"),
                          {{QStringLiteral("Numref"), numref.toLongLong()}});
        if (r->isEmpty())
            continue;
        if (!T(*r, "Unidade").isEmpty())
            unidadesNomeadas.insert(T(*r, "Unidade"));
        // The rate may be missing or null, and both leave the field empty instead of writing a
        // zero rate.
        const db::Field *icms = r->findField(QStringLiteral("ICMS"));
        linhas0200.push_back({numref, T(*r, "Ident"), T(*r, "CódigoGTIN"), QString(), T(*r, "Unidade"), T(*r, "TipoItemEFD"), T(*r, "Codipi"),
                              T(*r, "CódigoEXTIPI"), T(*r, "GêneroItemEFD"), T(*r, "LISTASERVICO"),
                              icms && !icms->isNull() ? sped::Numero(icms->asFloat()) : QString()});
    }
    QStringList unidades(unidadesNomeadas.begin(), unidadesNomeadas.end());
    std::sort(unidades.begin(), unidades.end());
    for (const QString &u : unidades) {
        auto r = Consulta(QStringLiteral("select CODIGO, DESCRICAO from UNIDADE where CODIGO = :Codigo"), {{QStringLiteral("Codigo"), u}});
        if (!r->isEmpty())
            w.Registro(QStringLiteral("0190"), {u, T(*r, "DESCRICAO")});
    }
    for (const QStringList &c : linhas0200)
        w.Registro(QStringLiteral("0200"), c);
    // Turned into numbers both for sorting and for the query, which compares COD_NAT with an
    // integer.
    QList<int> naturezas;
    for (const QString &n : coletor.Naturezas)
        naturezas << n.toInt();
    std::sort(naturezas.begin(), naturezas.end());
    for (const int n : naturezas) {
        auto r = Consulta(QString::fromUtf8("select COD_NAT, DESCR_NAT from [NaturezaOperação] where COD_NAT = :Codigo"), {{QStringLiteral("Codigo"), n}});
        if (!r->isEmpty())
            w.Registro(QStringLiteral("0400"), {T(*r, "COD_NAT"), T(*r, "DESCR_NAT")});
    }
    QStringList observacoes(coletor.Observacoes.begin(), coletor.Observacoes.end());
    std::sort(observacoes.begin(), observacoes.end());
    for (const QString &o : observacoes) {
        auto r = Consulta(QStringLiteral("select CODOBS, DESCOBS from OBSERV where CODOBS = :Codigo"), {{QStringLiteral("Codigo"), o}});
        if (!r->isEmpty())
            w.Registro(QStringLiteral("0450"), {o, T(*r, "DESCOBS")});
    }
}

void TGeracaoContribuicoes::Salvar() const
{
    // Writes what the writer holds at this moment, so Montar must have finished first.
    escritor_.Gravar(opcoes_.Arquivo);
}

TResultadoContribuicoes ExecutarExportacaoContribuicoes(db::Connection &conexao, const TOpcoesContribuicoes &opcoes)
{
    TResultadoContribuicoes r;
    // The result starts as Recusado, so the early returns here need to set the message alone.
    if (!opcoes.DataIni.isValid() || !opcoes.DataFim.isValid()) {
        r.mensagem = QString::fromUtf8("Período deve ser informado");
        return r;
    }
    // an accountant's number that is not a number stops the run before anything is read; an
    // empty one is no accountant
    if (const QString contador = opcoes.Contabilista.trimmed(); !contador.isEmpty()) {
        bool ok = false;
        // The converted number is not needed here; EscreverAbertura converts the text again when
        // it looks up the accountant.
        contador.toInt(&ok);
        if (!ok) {
            r.mensagem = QString::fromUtf8("O cadastro do contabilista \"%1\" não é um número inteiro").arg(contador);
            return r;
        }
    }
    try {
        // Declared inside the try so that on an error it is destroyed, and its temporary table
        // dropped, before the handler runs.
        TGeracaoContribuicoes g(conexao, opcoes);
        g.Montar();
        g.Salvar();
    } catch (const std::exception &e) {
        // nothing was written: an older file stays whole
        r.desfecho = TDesfechoContribuicoes::NaoGerado;
        // Both texts are put in by one call, so a "%2" inside the file name is left as typed and
        // not replaced by the error.
        r.mensagem = QString::fromUtf8("O arquivo %1 não foi gerado: %2").arg(opcoes.Arquivo, QString::fromUtf8(e.what()));
        return r;
    }
    r.desfecho = TDesfechoContribuicoes::Gerado;
    r.mensagem = QString::fromUtf8("Arquivo %1 gerado com sucesso!").arg(opcoes.Arquivo);
    return r;
}

}
