/*
 * Keeps one module of lookup queries over the company and general databases, and narrows three of
 * them to the cost centres, accounts and locations the logged-in operator may see.
 * CriarMDConsultas builds the module; its constructor writes each statement, hooks the open events
 * and selects the chart of accounts in force. Opening a lookup runs DoBeforeOpen, which takes out
 * the previous restriction, writes the current one and passes the plan number. The plan header,
 * qryLcba1Hdr, is shared state: the account list and the date and mask getters depend on it. The
 * free restriction functions serve other statements the same way.
 */
#include "mainwindow/servicos/MDConsultas.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Dicionario.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/Personalizacao.h"
#include "Repositorio/forms/grade/EdicaoTabelaEmGrid.h"
#include "platform/db/Catalog.h"
#include "platform/settings/IniFile.h"

#include <QApplication>
#include <QDir>
#include <QRegularExpression>

// Null until CriarMDConsultas succeeds, and null again once the module is destroyed, so a user of
// it must test it first.
TMDConsultas *MDConsultas = nullptr;

namespace {

// One kind of restriction. The texts are string literals, so the pointers stay valid for the whole
// run.
struct Tipo {
    // Also used as a field name on the opened OPERADOR query, so it must match a column selected
    // in ObterRestricoesDoOperador.
    const char *livre;   // free-access column of OPERADOR
    // The first column returned must be the code, as it is read by position, and the statement
    // must have an :Operador parameter.
    const char *lista;   // the operator's codes
    const char *prefixo;
};
// Indexed directly by tipo: 0 cost centres, 1 accounts, 2 locations. Reordering the rows would
// apply one kind's codes to another kind's column.
const Tipo kTipos[] = {
    {"Acesso livre a Centro de Custo", "select [Centro de Custo] from CCustoOperador where Operador=:Operador",
     "Centros de Custos permitidos: "},
    {"Acesso livre a Contas", "select CODCONTA from OPCONTA where NUMERO=:Operador", "Contas: "},
    {"Acesso livre a locais", "select LOCAL from OPLOCAL where NUMERO=:Operador", "Locais: "},
};

// Guards the index into kTipos; the upper bound must grow together with that table.
bool TipoValido(int tipo) { return tipo >= 0 && tipo <= 2; }

// Accounts are always restricted; cost centres and locations only when the installation says so.
bool TipoAplicado(int tipo) { return TipoValido(tipo) && (tipo == troConta || UsarCentroCustoPorOperador()); }

// The column is pasted into the statement: a name, dotted names or bracketed names only.
void VerificarColuna(const QString &coluna)
{
    // Splitting at the dots comes first, so LOCAL.[Centro de Custo] passes as two names, while an
    // empty name, a.b. with its empty last part, or a bracketed name that itself holds a dot is
    // refused.
    static const QRegularExpression nome(QStringLiteral(R"(^(?:[\p{L}_][\p{L}\p{N}_]*|\[[^\[\]]+\])$)"));
    const QStringList partes = coluna.trimmed().split(u'.');
    for (const QString &parte : partes)
        if (!nome.match(parte).hasMatch())
            throw EErro(QStringLiteral("Coluna inválida na restrição do operador: ") + coluna);
}

// The value set by DefinirUsarCentroCustoPorOperador. While it holds one, the installation file is
// not consulted.
std::optional<bool> &OpcaoForcada()
{
    static std::optional<bool> o;
    return o;
}

// The file's answer, kept after the first reading. Empty means not read yet, which is different
// from read and false.
std::optional<bool> &OpcaoLida()
{
    static std::optional<bool> o;
    return o;
}

// Opens the company parameters on first use. A missing module, an unknown field and a null value
// all give a null QVariant, so callers need a single test.
QVariant ParametroDaEmpresa(const QString &campo)
{
    if (!ModuloDados)
        return {};
    if (!ModuloDados->ParametrosEmpresa.isActive())
        ModuloDados->ParametrosEmpresa.open();
    const db::Field *f = ModuloDados->ParametrosEmpresa.findField(campo);
    return f && !f->isNull() ? f->value() : QVariant();
}

// Date columns may arrive as a date or as a date with time; both end as a plain QDate. Null gives
// an invalid date, which the plan getters test with isValid.
QDate ComoData(const QVariant &v)
{
    if (v.isNull())
        return {};
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    return v.toDateTime().date();
}

// The connection is tested first, so the catalog is not asked while disconnected; the answer is
// then false.
bool ExisteTabela(db::Connection &conexao, const QString &tabela)
{
    return conexao.isConnected() && conexao.catalog().locate(tabela).has_value();
}

// The statement is handed over as separate lines, and these must stay separate: AplicarRestricao
// and AbrirConsultas look for and replace whole lines.
void PrepararConsulta(db::Dataset &d, db::Connection &conexao, const QStringList &linhas)
{
    d.setConnection(&conexao);
    d.setSql(linhas);
    d.setLockType(db::LockType::ReadOnly);
    d.setCommandTimeout(0);
}

}

// The order of precedence is the forced value, then the value already read, then the file. A
// change in the file during the run is noticed only after DefinirUsarCentroCustoPorOperador clears
// the stored answer.
bool UsarCentroCustoPorOperador()
{
    if (OpcaoForcada())
        return *OpcaoForcada();
    if (!OpcaoLida()) {
        // The file is looked for beside the executable, not in the current directory.
        const settings::IniFile ini(
            QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("tessela.instalacao.ini")));
        const QString v = ini.value(QStringLiteral("Personalizacao"), QStringLiteral("UsarCentroCustoPorOperador")).trimmed().toUpper();
        // Compared after trimming and upper-casing, so " sim " turns the option on. Any text other
        // than these four, an empty one included, leaves it off.
        OpcaoLida() = v == u"S" || v == u"SIM" || v == u"TRUE" || v == u"1";
    }
    return *OpcaoLida();
}

// Passing an empty optional goes back to the installation file. The stored answer is dropped too,
// so the next question reads the file again.
void DefinirUsarCentroCustoPorOperador(std::optional<bool> ligada)
{
    OpcaoForcada() = ligada;
    OpcaoLida().reset();
}

// Fills the list at most once: a list already marked as read returns at once, so a caller can keep
// one list for several statements, but needs a new one to see changed permissions. An invalid tipo
// leaves the list untouched.
void ObterRestricoesDoOperador(TListaRestricao &lista, int tipo)
{
    if (lista.Lida || !TipoValido(tipo))
        return;
    // Built apart and copied to the caller only when complete. If a query throws, the caller's
    // list stays unread and a later call tries again.
    TListaRestricao lida;
    lida.Lida = true;
    const QString login = ModuloDados ? ModuloDados->ObterNomeOperador().trimmed() : QString();
    if (login.isEmpty()) {
        lista = lida;
        return;
    }
    const Tipo &t = kTipos[tipo];
    db::Dataset operador(QStringLiteral("qryOperadorRestricao"));
    operador.setConnection(&ModuloDados->EmpresaAdm);
    operador.setSql(QStringLiteral("select NUMERO, [Acesso livre a Centro de Custo], [Acesso livre a Contas], "
                                   "[Acesso livre a locais] from OPERADOR where NOME=:Nome"));
    operador.paramByName(QStringLiteral("Nome")).setValue(login);
    operador.open();
    // Only N in the free-access column restricts. The codes are then read, and an operator with
    // none keeps Restrita true with an empty list, which MontarRestricaoOperador turns into a
    // condition that matches nothing.
    if (!operador.isEmpty() && operador.fieldByName(QString::fromUtf8(t.livre)).asString().trimmed() == u"N") {
        lida.Restrita = true;
        db::Dataset codigos(QStringLiteral("qryCodigosRestricao"));
        codigos.setConnection(&ModuloDados->EmpresaAdm);
        codigos.setSql(QString::fromUtf8(t.lista));
        codigos.paramByName(QStringLiteral("Operador")).setValue(operador.fieldByName(QStringLiteral("NUMERO")).asInteger());
        codigos.open();
        for (codigos.first(); !codigos.eof(); codigos.next())
            lida.Codigos << codigos.field(0).asString().trimmed();
    }
    lista = lida;
}

// Returns the caller's condition joined to the operator's, with the codes as parameters instead of
// text. With tipo 0, column CONTACC, codes 10 and 20 and condition A=1, the result is ((A=1) AND
// (CONTACC=:RestricaoOperador0_1 OR CONTACC=:RestricaoOperador0_2)). When no restriction applies,
// the condition comes back unchanged and without parameters. The caller must pass the parameters
// with PassarParametrosDaRestricao after setting the statement.
TRestricaoSQL MontarRestricaoOperador(TListaRestricao &lista, const QString &condicao, const QString &coluna, int tipo)
{
    TRestricaoSQL r{condicao, {}};
    if (!TipoAplicado(tipo))
        return r;
    ObterRestricoesDoOperador(lista, tipo);
    if (!lista.Restrita)
        return r;
    // Checked only once the column is really going to be used, so a bad name raises an error for
    // restricted operators alone.
    VerificarColuna(coluna);
    QString restricao;
    if (lista.Codigos.isEmpty()) {
        // No free access and no codes: nothing is allowed.
        restricao = QStringLiteral("(1=0)");
    } else {
        QStringList testes;
        for (qsizetype i = 0; i < lista.Codigos.size(); ++i) {
            // The tipo is part of the name so that restrictions of different kinds can stand in
            // one statement without their parameters colliding.
            const QString nome = QStringLiteral("RestricaoOperador%1_%2").arg(tipo).arg(i + 1);
            testes << coluna.trimmed() + QStringLiteral("=:") + nome;
            r.Parametros.append({nome, lista.Codigos[i]});
        }
        // The parentheses keep the OR list together when it is joined to other conditions with
        // AND.
        restricao = u'(' + testes.join(QStringLiteral(" OR ")) + u')';
    }
    // The caller's condition gets its own parentheses, since an OR inside it would otherwise let
    // rows past the restriction.
    r.Condicao = condicao.trimmed().isEmpty() ? restricao
                                              : QStringLiteral("((") + condicao + QStringLiteral(") AND ") + restricao + u')';
    return r;
}

// The dataset must already hold the statement containing the restriction. A missing parameter
// raises an error, so a statement that was set without its restriction is not opened unnoticed.
void PassarParametrosDaRestricao(db::Dataset &dataset, const TRestricaoSQL &restricao)
{
    for (const auto &[nome, valor] : restricao.Parametros) {
        db::Param *p = dataset.findParam(nome);
        if (!p)
            throw EErro(QStringLiteral("A restrição do operador não está na consulta ") + dataset.name());
        // The codes were read as text, so they are passed as text whatever the type of the column.
        p->setType(db::FieldType::String);
        p->setDirection(db::ParamDirection::Input);
        p->setValue(valor);
    }
}

// Puts the permitted codes on a line above the given description, for a report's heading. Calling
// it for several kinds in turn leaves the last one on top. Without a restriction the text comes
// back unchanged.
QString DescreverRestricoesOperador(TListaRestricao &lista, const QString &descricao, int tipo)
{
    if (!TipoAplicado(tipo))
        return descricao;
    ObterRestricoesDoOperador(lista, tipo);
    if (!lista.Restrita)
        return descricao;
    const QString linha = QString::fromUtf8(kTipos[tipo].prefixo) + lista.Texto();
    return descricao.isEmpty() ? linha : linha + QStringLiteral("\r\n") + descricao;
}

// ---------------------------------------------------------------------------------------------

TMDConsultas::TMDConsultas(QObject *dono) : QObject(dono)
{
    // Checked before anything else because the references just below are taken from ModuloDados.
    if (!ModuloDados)
        throw EErro(QStringLiteral("Não há conexão com o banco de dados"));
    setObjectName(QStringLiteral("MDConsultas"));
    db::Connection &empresa = ModuloDados->Empresa;
    db::Connection &geral = ModuloDados->Geral;

    // These pieces are shared by several product lookups. camposRef and fabricante end in a comma,
    // so another column must follow them and not the from line.
    const QString camposRef = QStringLiteral("select Ref.Ident,Ref.Codref,Ref.Numref,Ref.Unidade,Ref.Tipo,Ref.CodICMS,");
    const QString fabricante = QStringLiteral("Ref.Fornecedor as [Fabricante],Ref.Reffor as [Referência do fabricante],");
    const QString deRef = QStringLiteral("from Ref left outer join Cadastro Cadastro on Ref.Fornecedor = Cadastro.Numcad");
    // The parentheses are needed: without them a match on codref would be accepted even if the
    // product failed the earlier conditions on type or inactivity.
    const QString chaveRef = QStringLiteral("and (numref=:CNS_INTEGER or codref=:CNS_STRING)");

    // AplicarRestricao writes the account restriction directly after WHERE and joins it with AND,
    // so the OR on INATIVA must stay in parentheses.
    PrepararConsulta(qryBanco, empresa,
                     {QStringLiteral("SELECT NOMEBANCO,CODCONTA,DIASLIB,NUMBANCO,CatCustoDescDup,CatOutrosDescDup,"
                                     "CatEstornoDesconto,CtbDescDup,CatTaxaFinanceiraDescDup,DIAUTIL,SCP FROM CONTA"),
                      QStringLiteral("WHERE (INATIVA IS NULL OR INATIVA='N')"), QStringLiteral("AND CODCONTA=:CNS_INTEGER"),
                      QStringLiteral("ORDER BY NOMEBANCO")});
    // The inner joins require a client record and the class Cliente as well, so a person in
    // Cadastro lacking either is not listed. Nome joins name and number, as in "X (42)".
    PrepararConsulta(qryCliente, empresa,
                     {QStringLiteral("select Cliente.Siglacli,Cadastro.Nomecad,Cadastro.Numcad,Cadastro.Telefone,"
                                     "cadastro.ident,cadastro.estado,cadastro.cidade,"),
                      QStringLiteral("Cliente.Suspenso,Cadastro.Nomecad + ' (' + ltrim(cast(Cliente.Cliente as varchar(10))) + ')' as Nome,"
                                     "Cadastro.Inativo,Cadastro.CGCCPF"),
                      QStringLiteral("from Cliente inner join Cadastro on Cliente.Cliente=Cadastro.Numcad"),
                      QStringLiteral("inner join ClassCad on Cadastro.Numcad=ClassCad.Numcad"),
                      QStringLiteral("where ClassCad.Classe = 'Cliente'"), QStringLiteral("and Cadastro.Numcad=:CNS_INTEGER"),
                      QStringLiteral("and coalesce(Cadastro.Inativo, 'N')='N'"), QStringLiteral("order by Cadastro.Nomecad")});
    PrepararConsulta(qryMoeda, geral,
                     {QStringLiteral("SELECT A04_DESMOE,A04_CODMOE FROM LCBA4"), QStringLiteral("WHERE A04_CODMOE=:CNS_STRING"),
                      QStringLiteral("ORDER BY A04_DESMOE")});
    PrepararConsulta(qryCategoria, empresa,
                     {QStringLiteral("SELECT DESCEVENTO,CONTAEV, CODEVENTO, CODCTA FROM EVENTO"),
                      QStringLiteral("WHERE Inativo = 'N'"), QStringLiteral("AND (CONTAEV=:CNS_STRING)"),
                      QStringLiteral("ORDER BY DESCEVENTO")});
    // A null or blank USAR counts as usable; only another value, such as N, hides the operation.
    PrepararConsulta(qryOperacao, empresa,
                     {QStringLiteral("SELECT * FROM OPERACAO"), QStringLiteral("WHERE (USAR IS NULL OR USAR = ' ' OR USAR='S')"),
                      QStringLiteral("AND OPERACAO=:CNS_STRING"), QStringLiteral("ORDER BY DESCOPE")});
    // A null eVenda counts as a sale here, unlike the product lookups for sale, whose product type
    // must have S written in it.
    PrepararConsulta(qryOperacaoDeVenda, empresa,
                     {QStringLiteral("SELECT * FROM OPERACAO"), QStringLiteral("WHERE (USAR IS NULL OR USAR = ' ' OR USAR='S')"),
                      QStringLiteral("AND COALESCE(eVenda,'S')='S'"), QStringLiteral("AND OPERACAO=:CNS_STRING"),
                      QStringLiteral("ORDER BY DESCOPE")});
    PrepararConsulta(qryFilial, empresa,
                     {QStringLiteral("select descfil,filial from filial"), QStringLiteral("where filial=:CNS_STRING"),
                      QStringLiteral("order by descfil")});
    PrepararConsulta(qryCentroCusto, empresa,
                     {QStringLiteral("SELECT A09_DESCST,CONTACC FROM LCBA9 WHERE Inativo = 'N'"),
                      QStringLiteral("AND (CONTACC=:CNS_STRING)"), QStringLiteral("/*Linha 2*/"),
                      QStringLiteral("ORDER BY A09_DESCST")});
    PrepararConsulta(qryDocument, geral,
                     {QStringLiteral("SELECT DESCDOC,CODDOC,Tipo FROM DOCUMENT"), QStringLiteral("WHERE CODDOC=:CNS_STRING"),
                      QStringLiteral("ORDER BY DESCDOC")});
    // Locations without a branch are left out. The WHERE on the second line is where the
    // operator's location restriction is written.
    PrepararConsulta(qryLocal, empresa,
                     {QStringLiteral("select DESCLOC,LOCAL,FILIAL,CONTACC,Terceiro,coalesce(PISCOFINSCumulativo,'N') as "
                                     "PISCOFINSCumulativo,SCP,CentroCustoTrf from LOCAL"),
                      QStringLiteral("WHERE filial is not null"), QStringLiteral("and LOCAL=:CNS_STRING"),
                      QStringLiteral("order by DESCLOC")});
    PrepararConsulta(qryCadastro, geral,
                     {QStringLiteral("select Nomecad,Numcad,Contaev,Contacc,Telefone,cgccpf,Ident,Inativo,Cidade,Estado from cadastro"),
                      QStringLiteral("where coalesce(Inativo,'N')='N'"), QStringLiteral("and numcad=:CNS_INTEGER"),
                      QStringLiteral("order by Nomecad")});
    PrepararConsulta(qryRef, empresa,
                     {camposRef, fabricante,
                      QStringLiteral("Cadastro.Nomecad as [Nome do fabricante],Ref.TipRef,Ref.Inativo,ref.Codipi"), deRef,
                      QStringLiteral("where Ref.Inativo = 'N'"), chaveRef, QStringLiteral("order by Ref.Ident")});
    // A null TipoPedido is read as E, so only products explicitly marked O appear.
    PrepararConsulta(qryRefOS, empresa,
                     {camposRef, fabricante,
                      QStringLiteral("Cadastro.Nomecad as [Nome do fabricante],Ref.TipRef,Ref.Inativo,ref.Codipi"), deRef,
                      QStringLiteral("where Ref.Inativo = 'N' and coalesce(ref.TipoPedido,'E')='O'"), chaveRef,
                      QStringLiteral("order by Ref.Ident")});
    PrepararConsulta(qryTipref, empresa,
                     {QStringLiteral("select desctipo,tipref from tipref"), QStringLiteral("where tipref=:CNS_STRING"),
                      QStringLiteral("order by desctipo")});
    // NUMPLC is not a lookup key: DoBeforeOpen fills it from the plan header at each open. Inativa
    // is a date, and an account stays listed until the day before it: a date of tomorrow gives a
    // difference of 1 and passes, today gives 0 and is excluded.
    PrepararConsulta(qryPlanoContas, empresa,
                     {QStringLiteral("select a01_descta,a01_codcta,a01_codred, case when a01_natcta='C' then 'Credora' "
                                     "else 'Devedora' end as Natureza from lcba1"),
                      QStringLiteral("where a01_tipcta='A' and NUMPLC=:NUMPLC and (Inativa is null or "
                                     "datediff(day,getdate(),Inativa)>0)"),
                      QStringLiteral("and a01_codcta=:CNS_STRING"), QStringLiteral("order by a01_descta")});
    PrepararConsulta(qryUnidade, geral,
                     {QStringLiteral("SELECT DESCRICAO,CODIGO FROM UNIDADE"), QStringLiteral("WHERE CODIGO=:CNS_STRING"),
                      QStringLiteral("ORDER BY DESCRICAO")});
    PrepararConsulta(qryFornecedor, empresa,
                     {QStringLiteral("select cadastro.Nomecad,cadastro.cgccpf,SIGLAFOR,cadastro.Numcad, cadastro.Telefone,"
                                     "cadastro.Inativo from fornec"),
                      QStringLiteral("inner join cadastro on fornec.fornecedor=cadastro.numcad"),
                      QStringLiteral("inner join ClassCad on cadastro.numcad=ClassCad.numcad"),
                      QStringLiteral("where ClassCad.Classe = 'Fornecedor'"), QStringLiteral("and cadastro.numcad=:CNS_INTEGER"),
                      QStringLiteral("and coalesce(cadastro.Inativo, 'N')='N'"), QStringLiteral("order by cadastro.Nomecad")});
    PrepararConsulta(qryBens, empresa,
                     {QStringLiteral("select DESRESBEM,Numbem,ref.Numref,Bens.sitbem from bens left outer join ref on "
                                     "ref.numref=bens.numref"),
                      QStringLiteral("where bens.numbem=:CNS_INTEGER"), QStringLiteral("order by desresbem")});
    PrepararConsulta(qryServico, empresa,
                     {QStringLiteral("select Ident,Codref,Numref,irrf,iss,Unidade,Codipi from ref"),
                      QStringLiteral("where tipo='S' and Ref.Inativo = 'N'"), chaveRef, QStringLiteral("order by Ident")});
    PrepararConsulta(qryRateio, empresa,
                     {QStringLiteral("select Descrição,Código from rateio"), QStringLiteral("where código=:CNS_STRING"),
                      QStringLiteral("order by descrição")});
    PrepararConsulta(qryEstado, geral,
                     {QStringLiteral("select Nome,Estado from Estados"), QStringLiteral("where estado=:CNS_STRING"),
                      QStringLiteral("order by Nome")});
    // AbrirConsultas recognises the Inativo line by the marker at its end. The marker must stay
    // last on that line, and no other condition may share the line, or it would be removed too.
    PrepararConsulta(qryGenerico, empresa,
                     {QStringLiteral("select Ident,Codref,Numref,Unidade,codipi from ref"),
                      QStringLiteral("where tipo in ('G','C','A')"), QStringLiteral("and Ref.Inativo = 'N'/*Linha 2*/"), chaveRef,
                      QStringLiteral("order by Ident")});
    PrepararConsulta(qryVendedor, empresa,
                     {QStringLiteral("select Cadastro.Nomecad,Cadastro.Numcad from Vendedor"),
                      QStringLiteral("inner join Cadastro on Vendedor.Numcad =Cadastro.Numcad"),
                      QStringLiteral("inner join ClassCad on Cadastro.Numcad = ClassCad.Numcad"),
                      QStringLiteral("where ClassCad.Classe = 'Vendedor' and Vendedor.Ativo='S'"),
                      QStringLiteral("and cadastro.Numcad=:CNS_INTEGER"), QStringLiteral("order by Cadastro.Nomecad")});
    PrepararConsulta(qryRegiao, empresa,
                     {QStringLiteral("select DESCRICAO,CODREGIAO,POPULACAO,ROTA,PRECOFRETE,DESTINO from REGIAO"),
                      QStringLiteral("where (CODREGIAO=:CNS_STRING)"), QStringLiteral("order by DESCRICAO")});
    PrepararConsulta(qryIndice, geral,
                     {QStringLiteral("SELECT Descrição,Índice FROM Índice"), QStringLiteral("WHERE Índice=:CNS_STRING"),
                      QStringLiteral("ORDER BY Descrição")});
    // Transportadora and Cliente are outer joins, so a carrier missing from either table still
    // appears, with a null Siglacli if it is not a client.
    PrepararConsulta(qryTransportadora, empresa,
                     {QStringLiteral("select Cadastro.Nomecad,Cliente.Siglacli,Cadastro.Numcad,Cadastro.Telefone,Cadastro.Inativo from Cadastro"),
                      QStringLiteral("inner join ClassCad on Cadastro.Numcad = ClassCad.Numcad"),
                      // a carrier that is also a client shows its short name
                      QStringLiteral("left outer join Transportadora on Transportadora.Transportadora=Cadastro.Numcad "
                                     "left outer join Cliente on Cliente.Cliente=Cadastro.Numcad"),
                      QStringLiteral("where ClassCad.Classe = 'Transportadora'"), QStringLiteral("and Cadastro.Numcad=:CNS_INTEGER"),
                      QStringLiteral("and coalesce(Cadastro.Inativo, 'N')='N'"), QStringLiteral("order by Cadastro.Nomecad")});
    PrepararConsulta(qryMotorista, empresa,
                     {QStringLiteral("select Cadastro.Nomecad,Cadastro.Numcad,Cadastro.Inativo from Motorista"),
                      QStringLiteral("inner join Cadastro on Motorista.Motorista =Cadastro.Numcad"),
                      QStringLiteral("inner join ClassCad on Cadastro.Numcad = ClassCad.Numcad"),
                      QStringLiteral("where ClassCad.Classe = 'Motorista'"), QStringLiteral("and cadastro.Numcad=:CNS_INTEGER"),
                      QStringLiteral("and coalesce(cadastro.Inativo, 'N')='N'"), QStringLiteral("order by Cadastro.Nomecad")});
    PrepararConsulta(qryRefPorCodref, empresa,
                     {camposRef, fabricante, QStringLiteral("Cadastro.Nomecad as [Nome do fabricante]"), deRef,
                      QStringLiteral("where Ref.Inativo = 'N'"), chaveRef, QStringLiteral("order by Ref.CODREF")});
    PrepararConsulta(qryRefPorCodrefOS, empresa,
                     {camposRef, fabricante, QStringLiteral("Cadastro.Nomecad as [Nome do fabricante]"), deRef,
                      QStringLiteral("where Ref.Inativo = 'N' and coalesce(ref.TipoPedido,'E')='O'"), chaveRef,
                      QStringLiteral("order by Ref.CODREF")});
    // AbrirConsultas finds the Inativo line by its entire text, so it must stay a line of its own
    // with this wording.
    PrepararConsulta(qryGenericoPorCodref, empresa,
                     {QStringLiteral("select Ident,Codref,Numref,Unidade from ref"), QStringLiteral("where tipo in ('G','C')"),
                      QStringLiteral("and Ref.Inativo = 'N'"), chaveRef, QStringLiteral("order by CODREF")});
    PrepararConsulta(qryServicoPorCodref, empresa,
                     {QStringLiteral("select Ident,Codref,Numref,irrf,iss,Unidade from ref"),
                      QStringLiteral("where tipo='S' and Ref.Inativo = 'N'"), chaveRef, QStringLiteral("order by CODREF")});
    // Brings the statement's WHERE with it, so the conditions placed after it begin with and.
    const QString deVenda = QStringLiteral("where tipref in (select tipref from tipref where eVenda = 'S')");
    PrepararConsulta(qryRefVendaPorCodref, empresa,
                     {camposRef, fabricante, QStringLiteral("Cadastro.Nomecad as [Nome do fabricante]"), deRef, deVenda,
                      QStringLiteral("and Ref.Inativo = 'N'"), QStringLiteral("/*Linha 6*/"), chaveRef,
                      QStringLiteral("order by Ref.Codref")});
    PrepararConsulta(qryRefVenda, empresa,
                     {camposRef, fabricante, QStringLiteral("Cadastro.Nomecad as [Nome do fabricante],Ref.Codipi"), deRef, deVenda,
                      QStringLiteral("and Ref.Inativo = 'N'"), QStringLiteral("/*Linha 6*/"), chaveRef,
                      QStringLiteral("order by Ref.Ident")});
    // The key is the country's name, not its code.
    PrepararConsulta(qryPais, geral,
                     {QStringLiteral("select Nome,Código from País"), QStringLiteral("where Nome=:CNS_STRING"),
                      QStringLiteral("order by Nome")});
    PrepararConsulta(qrySCP, empresa,
                     {QStringLiteral("select Nome, SCP from SCP"), QStringLiteral("where SCP=:CNS_INTEGER"),
                      QStringLiteral("order by Nome")});
    // The condition has a line of its own because the two plan selectors replace it whole, by date
    // or by number.
    PrepararConsulta(qryLcba1Hdr, empresa,
                     {QStringLiteral("select * from Lcba1Hdr"), QStringLiteral("where"),
                      QStringLiteral("NUMPLC=dbo.ObterNUMPLC(:Data)/*Linha 2*/")});
    PrepararConsulta(qryParamPI, ModuloDados->EmpresaAdm, {QStringLiteral("select * from parampi(NOLOCK)")});

    // The partnerships too: without the before-open step their code line stays in the
    // statement and the list would always come out empty.
    for (db::Dataset *d : Consultas()) {
        // Hooked before any open in this constructor, as opening is what triggers the restriction
        // and the plan number.
        d->beforeOpen.set([this](db::Dataset &ds) { DoBeforeOpen(ds); });
        d->afterOpen.set([this](db::Dataset &ds) { DoAfterOpen(ds); });
    }
    // The header is not part of Consultas(), so it needs its own hooks.
    qryLcba1Hdr.beforeOpen.set([this](db::Dataset &ds) { DoBeforeOpen(ds); });
    qryLcba1Hdr.afterOpen.set([this](db::Dataset &ds) { DoAfterOpen(ds); });

    // A line of -1 means that no restriction is written in the statement at present. The column
    // must be one the query's tables know without a prefix, since it is compared exactly as given
    // here.
    restritas_ = {{&qryCentroCusto, QStringLiteral("CONTACC"), troCentroCusto, -1, false, {}, {}},
                  {&qryBanco, QStringLiteral("CODCONTA"), troConta, -1, false, {}, {}},
                  {&qryLocal, QStringLiteral("LOCAL"), troLocal, -1, false, {}, {}}};

    dialogo_ = new TEdicaoTabelaEmGrid(this);
    ::EdicaoTabelaEmGrid = dialogo_;

    // A database that does not have the chart of accounts or the module's parameters yet
    // works without them: no plan in force, qryParamPI closed.
    if (ExisteTabela(empresa, QStringLiteral("LCBA1Hdr")))
        SelecionarPlanoDaData(ModuloDados->ObterDataServidor());
    if (ExisteTabela(ModuloDados->EmpresaAdm, QStringLiteral("parampi")))
        qryParamPI.open();
}

TMDConsultas::~TMDConsultas()
{
    // Compared first, so that destroying another instance would not clear the pointer to the
    // current one.
    if (MDConsultas == this)
        MDConsultas = nullptr;
    // Runs in the destructor's body, while the query members still exist; they are destroyed only
    // after it ends.
    delete dialogo_.data();
}

// Both the hooks and AbrirConsultas go through this list, so a new lookup must be added here or it
// gets neither. The header and qryParamPI are absent because the constructor opens them under
// conditions of their own. The pointers refer to members and live as long as the module.
std::vector<db::Dataset *> TMDConsultas::Consultas()
{
    return {&qryBanco, &qryCliente, &qryMoeda, &qryCategoria, &qryOperacao, &qryOperacaoDeVenda, &qryFilial,
            &qryCentroCusto, &qryDocument, &qryLocal, &qryCadastro, &qryRef, &qryRefOS, &qryTipref, &qryPlanoContas,
            &qryUnidade, &qryFornecedor, &qryBens, &qryServico, &qryRateio, &qryEstado, &qryGenerico, &qryVendedor,
            &qryRegiao, &qryIndice, &qryTransportadora, &qryMotorista, &qryRefPorCodref, &qryRefPorCodrefOS,
            &qryGenericoPorCodref, &qryServicoPorCodref, &qryRefVendaPorCodref, &qryRefVenda, &qryPais, &qrySCP};
}

// Matches by address, not by name. Null means the lookup has no operator restriction.
TMDConsultas::Restrita *TMDConsultas::RestricaoDe(db::Dataset &dataset)
{
    for (Restrita &r : restritas_)
        if (r.consulta == &dataset)
            return &r;
    return nullptr;
}

// The order matters: the old restriction goes out, the general module's step sees the statement
// without it, and only then is the current restriction written and its parameters filled, so
// nothing rewrites the statement between that and the open.
void TMDConsultas::DoBeforeOpen(db::Dataset &dataset)
{
    Restrita *restrita = RestricaoDe(dataset);
    if (restrita && restrita->linha >= 0) {
        // Each open starts from the statement without the last restriction, so the
        // operator's current lists stand in it once.
        QStringList linhas = dataset.sql();
        // The line is undone only if it still holds exactly what was written. If the statement was
        // replaced in the meantime, it is left as it stands and the new text is taken as the
        // starting point.
        if (restrita->linha < linhas.size() && linhas[restrita->linha] == restrita->escrita) {
            if (restrita->inserida)
                linhas.removeAt(restrita->linha);
            else
                linhas[restrita->linha] = restrita->original;
            dataset.setSql(linhas);
        }
        restrita->linha = -1;
    }
    ModuloDados->DoBeforeOpen(dataset);
    if (restrita)
        AplicarRestricao(*restrita);
    if (&dataset == &qryPlanoContas) {
        db::Param &p = dataset.paramByName(QStringLiteral("NUMPLC"));
        p.setType(db::FieldType::Integer);
        p.setDirection(db::ParamDirection::Input);
        // Read at the moment of opening, so a plan selected later has no effect on an open account
        // list until it is reopened; AbrirCabecalho does that. Without a plan the number is 0.
        p.setValue(ObterNUMPLC());
    }
}

// Writes the restriction into the statement and records the line, its former text and its new
// text, which DoBeforeOpen needs to undo it. For cost centres with one code, WHERE Inativo = 'N'
// becomes WHERE (CONTACC=:RestricaoOperador0_1) AND Inativo = 'N'.
void TMDConsultas::AplicarRestricao(Restrita &r)
{
    // A new list for each open, so the operator's permissions are read again instead of being kept
    // from the previous time.
    TListaRestricao lista;
    // With an empty condition passed in, an empty result can only mean that nothing is restricted.
    const TRestricaoSQL restricao = MontarRestricaoOperador(lista, {}, r.coluna, r.tipo);
    if (restricao.Condicao.isEmpty())
        return;
    static const QRegularExpression where(QStringLiteral(R"(\bWHERE\b)"), QRegularExpression::CaseInsensitiveOption);
    QStringList linhas = r.consulta->sql();
    r.linha = -1;
    // Stops at the first line with WHERE, since a second restriction would repeat the same
    // parameters. The word boundaries keep a longer name that contains those letters from
    // matching.
    for (int i = 0; i < linhas.size() && r.linha < 0; ++i) {
        const QRegularExpressionMatch m = where.match(linhas[i]);
        if (m.hasMatch()) {
            r.linha = i;
            r.inserida = false;
            r.original = linhas[i];
            // Right after WHERE, so the statement's own condition still applies.
            r.escrita = linhas[i].left(m.capturedEnd()) + u' ' + restricao.Condicao + QStringLiteral(" AND ")
                        + linhas[i].mid(m.capturedEnd()).trimmed();
            linhas[i] = r.escrita;
        }
    }
    if (r.linha < 0) {
        // No WHERE was found, so one is added as a line at index 2, or at the end of a shorter
        // statement. This suits statements whose select and from take at most two lines and whose
        // order by comes later.
        r.linha = std::min<int>(2, int(linhas.size()));
        r.inserida = true;
        r.original.clear();
        r.escrita = QStringLiteral("WHERE ") + restricao.Condicao;
        linhas.insert(r.linha, r.escrita);
    }
    r.consulta->setSql(linhas);
    // Must follow setSql, because the parameters exist only in the new statement.
    PassarParametrosDaRestricao(*r.consulta, restricao);
}

void TMDConsultas::DoAfterOpen(db::Dataset &dataset)
{
    ModuloDados->DoAfterOpen(dataset);
}

// Opens the lookups one by one, so that a failure in one does not keep the rest closed.
void TMDConsultas::AbrirConsultas()
{
    // Set before the work starts, so CriarMDConsultas does not repeat the opening even if some
    // lookups failed.
    consultasAbertas_ = true;
    if (PersonalizacaoCliente31()) {
        // The generic-product lookups list inactive products too.
        QStringList linhas = qryGenerico.sql();
        for (QString &l : linhas)
            if (l.trimmed().endsWith(QLatin1String("/*Linha 2*/")))
                l.clear();
        qryGenerico.setSql(linhas);
        linhas = qryGenericoPorCodref.sql();
        for (QString &l : linhas)
            if (l.trimmed().compare(QLatin1String("and Ref.Inativo = 'N'"), Qt::CaseInsensitive) == 0)
                l.clear();
        qryGenericoPorCodref.setSql(linhas);
    }
    for (db::Dataset *d : Consultas()) {
        try {
            d->open();
        } catch (const std::exception &) {
            // A table or column an older database lacks: this lookup stays empty.
        }
    }
}

// The account list took its plan number when it was opened, so if it is open it must be closed and
// opened again to follow the new header. If closed it stays closed, and picks up the number when
// opened.
void TMDConsultas::AbrirCabecalho()
{
    qryLcba1Hdr.open();
    if (qryPlanoContas.isActive()) {
        qryPlanoContas.close();
        qryPlanoContas.open();
    }
}

// Selects the plan in force on a date and reloads what depends on it. The database function
// dbo.ObterNUMPLC chooses the plan.
void TMDConsultas::SelecionarPlanoDaData(const QDate &data)
{
    qryLcba1Hdr.close();
    // Written again each time, because SelecionarPlanoDeContas may have left its own condition
    // there. It must come before the parameter is looked up, as :Data exists only in this text.
    qryLcba1Hdr.setSqlLine(2, QStringLiteral("NUMPLC=dbo.ObterNUMPLC(:Data)"));
    db::Param &p = qryLcba1Hdr.paramByName(QStringLiteral("Data"));
    p.setType(db::FieldType::DateTime);
    p.setDirection(db::ParamDirection::Input);
    // The day's start is passed, without a time of day; an invalid date is passed as null.
    p.setValue(data.isValid() ? QVariant(data.startOfDay()) : QVariant());
    AbrirCabecalho();
}

// Selects a plan by its number, whatever its date. It stays selected until one of the two
// selectors is called again.
void TMDConsultas::SelecionarPlanoDeContas(int numero)
{
    qryLcba1Hdr.close();
    qryLcba1Hdr.setSqlLine(2, QStringLiteral("NUMPLC=:NUMPLC"));
    db::Param &p = qryLcba1Hdr.paramByName(QStringLiteral("NUMPLC"));
    p.setType(db::FieldType::Integer);
    p.setDirection(db::ParamDirection::Input);
    p.setValue(numero);
    AbrirCabecalho();
}

// A closed header, an empty one, a missing column and a null value all give a null QVariant, which
// lets the getters fall back on the company's parameters.
QVariant TMDConsultas::ValorDoCabecalho(const QString &campo) const
{
    if (!qryLcba1Hdr.isActive() || qryLcba1Hdr.isEmpty())
        return {};
    const db::Field *f = qryLcba1Hdr.findField(campo);
    return f && !f->isNull() ? f->value() : QVariant();
}

// Gives 0 when no plan is selected, so callers can treat 0 as none.
int TMDConsultas::ObterNUMPLC()
{
    const QVariant v = ValorDoCabecalho(QStringLiteral("NUMPLC"));
    return v.isNull() ? 0 : v.toInt();
}

// The plan's own date comes first. Otherwise it is the day after the company's accounting balance:
// a balance on the 31st gives a start on the 1st. The date is invalid if neither is known.
QDate TMDConsultas::ObterDataInicialDoPlano()
{
    const QDate inicio = ComoData(ValorDoCabecalho(QStringLiteral("Data")));
    if (inicio.isValid())
        return inicio;
    const QDate saldo = ComoData(ParametroDaEmpresa(QStringLiteral("DataSaldoContabil")));
    return saldo.isValid() ? saldo.addDays(1) : QDate();
}

// The mirror of ObterDataInicialDoPlano: here the plan's start is moved back one day, while the
// company's balance date is used as it is. Whichever source applies, the two results are one day
// apart.
QDate TMDConsultas::ObterDataDoSaldoInicial()
{
    const QDate inicio = ComoData(ValorDoCabecalho(QStringLiteral("Data")));
    if (inicio.isValid())
        return inicio.addDays(-1);
    return ComoData(ParametroDaEmpresa(QStringLiteral("DataSaldoContabil")));
}

QString TMDConsultas::ObterMascaraDoPlano()
{
    // A blank mask is as good as none: the plan follows the company's.
    const QString mascara = ValorDoCabecalho(QStringLiteral("MASCPCONTA")).toString();
    if (!mascara.trimmed().isEmpty())
        return mascara;
    return ParametroDaEmpresa(QStringLiteral("MASCPCONTA")).toString();
}

// Looks for the earliest plan that starts after the selected one. An invalid date means there is
// none.
QDate TMDConsultas::ObterDataDoProximoPlano()
{
    const QDate inicio = ObterDataInicialDoPlano();
    db::Dataset d(QStringLiteral("qryProximoPlano"));
    d.setConnection(&ModuloDados->Empresa);
    d.setSql(QStringLiteral("select top 1 Data from LCBA1Hdr where Data>:Data order by Data"));
    db::Param &p = d.paramByName(QStringLiteral("Data"));
    p.setType(db::FieldType::DateTime);
    // With no known start the parameter is null, and a comparison with null matches no row, so the
    // result is no next plan.
    p.setValue(inicio.isValid() ? QVariant(inicio.startOfDay()) : QVariant());
    d.open();
    return d.isEmpty() ? QDate() : ComoData(d.field(0).value());
}

// Raises an error only for a product marked S; any other value passes, and so does a number that
// is not found. The message reads, for example, "O produto 15 - Parafuso - Código: P9 está inativo
// e não pode ser usado.", with the code part left out when blank.
void TMDConsultas::VerificarProdutoAtivo(int numero)
{
    db::Dataset d(QStringLiteral("qryProdutoAtivo"));
    d.setConnection(&ModuloDados->Empresa);
    d.setSql(QStringLiteral("select Numref, Ident, Codref, Inativo from REF where NUMREF=:NUMREF"));
    d.paramByName(QStringLiteral("NUMREF")).setValue(numero);
    d.open();
    if (d.isEmpty() || d.fieldByName(QStringLiteral("Inativo")).asString().trimmed() != u"S")
        return;
    QString mensagem = QStringLiteral("O produto ") + d.fieldByName(QStringLiteral("Numref")).asString() + QStringLiteral(" - ")
                       + d.fieldByName(QStringLiteral("Ident")).asString().trimmed();
    const QString codref = d.fieldByName(QStringLiteral("Codref")).asString().trimmed();
    if (!codref.isEmpty())
        mensagem += QStringLiteral(" - Código: ") + codref;
    throw EErro(mensagem + QStringLiteral(" está inativo e não pode ser usado."));
}

// ---------------------------------------------------------------------------------------------

void CriarMDConsultas(bool abrir)
{
    if (MDConsultas) {
        if (abrir && !MDConsultas->ConsultasAbertas()) {
            TAmpulheta ampulheta;
            MDConsultas->AbrirConsultas();
        }
        return;
    }
    // Returns without an error when there is no connection or, below, no PEMPRESA table.
    // MDConsultas then stays null, and a later call can try again.
    if (!ModuloDados || !ModuloDados->Empresa.isConnected())
        return;
    TAmpulheta ampulheta;
    if (!ModuloDados->ExisteTabelaNoBanco(ObterInfoTabela(QStringLiteral("PEMPRESA"))))
        return;
    // Owned by the application object, which destroys it at the end if LiberarMDConsultas was not
    // called. The global is assigned only after construction succeeds, so an exception there
    // leaves it null.
    auto *modulo = new TMDConsultas(qApp);
    MDConsultas = modulo;
    if (abrir)
        modulo->AbrirConsultas();
}

// May be called when nothing was created, since deleting a null pointer does nothing.
// CriarMDConsultas can build a new module afterwards.
void LiberarMDConsultas()
{
    delete MDConsultas;
    MDConsultas = nullptr;
}
