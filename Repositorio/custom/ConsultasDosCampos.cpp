// The lookups of a window's fields (a user's statement, run in every operator's window), their
// lookup fields, the lists of assumed values, and the masks of the fields.
#include "Repositorio/custom/ConsultasDosCampos.h"
#include "Repositorio/custom/ErroDoMotor.h"
#include "Repositorio/custom/FonteDeTabelas.h"
#include "Repositorio/custom/LibCamposAgregados.h"

#include "Repositorio/core/Dicionario.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Identificadores.h"
#include "Repositorio/core/Mascaras.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/ParametrosDaRotina.h"
#include "Repositorio/core/RotinasSQL.h"
#include "Repositorio/core/Texto.h"
#include "Repositorio/core/TextoSQL.h"
#include "platform/db/Dataset.h"

#include <QPointer>

namespace {

// Shared by the check and by the warning in CriarLookupQuery, which puts it after the text that
// names the query, the field and the table.
const QString RecusaDaPesquisa =
    QStringLiteral("a consulta de pesquisa deve ser um único comando SELECT, que apenas lê dados");

// A lookup is one user's statement that every operator's window runs: one SELECT that only reads.
void VerificarConsultaDePesquisa(const QString &sql)
{
    VerificarSelectUnico(sql, RecusaDaPesquisa);
}

// Feeds the warning text alone, so a placeholder will do when no table can be read from the
// owner's statement.
QString TabelaDoDono(const db::Dataset &dono)
{
    const QString tabela = dono.commandKind() == db::CommandKind::Table ? dono.tableName() : ExtrairTabelaDoSQL(dono.sqlText());
    return tabela.isEmpty() ? QStringLiteral("<Não identificada>") : tabela;
}

// Null equals only null. Two values that both convert to numbers, neither of them text, compare as
// doubles, so an integer 5 equals 5.0. Everything else compares as text: a text "05" against a
// number 5 counts as different, and so do "05" and "5".
bool MesmoValorDoParametro(const QVariant &a, const QVariant &b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() && b.isNull();
    bool na = false, nb = false;
    const double da = a.toDouble(&na), db_ = b.toDouble(&nb);
    if (na && nb && a.typeId() != QMetaType::QString && b.typeId() != QMetaType::QString)
        return da == db_;
    return a.toString() == b.toString();
}

}

db::Field *ObterCampoMascaraDoPlanoAtual(const QString &nome)
{
    if (nome.trimmed().toUpper() != u"MASCPCONTA")
        return nullptr;
    TPlanoDeContasEmVigor *plano = PlanoDeContas();
    db::Field *campo = plano ? plano->CampoDaMascaraDoPlanoDeTrabalho() : nullptr;
    return campo && !campo->isNull() ? campo : nullptr;
}

// A list of one item leaves nothing to choose, so it becomes empty: "A" gives an empty text, "A,B"
// comes back unchanged. CriarListaDeValoresAssumidos applies the same limit by returning null.
QString TLibCamposAgregados::DescartarListaDeUmValor(const QString &valores)
{
    return LerCommaText(valores).size() == 1 ? QString() : valores;
}

// The text is either the name of a parameter or a mask written out. The plan in force is asked
// first, then the company parameters' column of that name, and last the text itself is taken:
// "XX-99", which names no column, comes out as "aa-99".
QString TLibCamposAgregados::ObterMascaraDoCampo(const QString &texto)
{
    QString mascara;
    // A plan without a filled mask gives null here, so "MASCPCONTA" then goes on to the company
    // parameters like any other name.
    if (const db::Field *plano = ObterCampoMascaraDoPlanoAtual(texto)) {
        mascara = plano->asString().trimmed();
    } else if (ModuloDados && ModuloDados->ParametrosEmpresa.isActive() && !texto.trimmed().isEmpty()) {
        if (const db::Field *p = ModuloDados->ParametrosEmpresa.findField(texto.trimmed()))
            mascara = p->asString().trimmed();
    }
    // A name starting with MASC that led to no value must not become a mask itself, so the result
    // stays empty.
    if (mascara.isEmpty() && !texto.startsWith(QLatin1String("MASC"), Qt::CaseInsensitive))
        mascara = texto;
    mascara.replace(u'X', u'a');
    mascara.replace(u'x', u'a');
    return mascara;
}

// Builds the statement in the column order CriarLookupQuery counts on: description first, key
// last. Key id and description Nome of table Cidades select Nome, then id, ordered by Nome. An
// incomplete or unknown relation gives an empty text, for which CriarLookupQuery returns null.
QString TLibCamposAgregados::MontarLookupQueryDoDicionario(const TInfoCampoDicionario &campo)
{
    const QString tabela = campo.TabelaRelacionada.trimmed();
    const QString chave = campo.ChaveEstrangeira.trimmed();
    const QString descricao = campo.DescEstrangeira.trimmed();
    if (tabela.isEmpty() || chave.isEmpty() || descricao.isEmpty() || chave.compare(descricao, Qt::CaseInsensitive) == 0
        || chave.contains(u'.') || !ObterInfoTabela(tabela))
        return {};
    try {
        const QString d = QuotarIdentificador(descricao);
        return QStringLiteral("select ") + d + u',' + QuotarIdentificador(chave) + QStringLiteral(" from ") +
               QuotarIdentificador(tabela) + QStringLiteral(" order by ") + d;
    } catch (const EErro &) {
        return {};  // a name that is not plain makes no statement
    }
}

// Splits a name of the form <campo>Em<tabela>. "Em" may also occur inside a column or table name,
// so each occurrence is tried from the left until the dictionary knows the pair. In
// "EmpresaEmClientes" the first one leaves an empty column and is skipped; the second gives
// Empresa and Clientes. The search is case sensitive.
bool TLibCamposAgregados::ObterTabelaCampo(const QString &nome, QString &tabela, int &decimais, int &tamanho, QString &tipo,
                                           QString &campo)
{
    // Reset first, so that a false result leaves -1 and empty texts instead of the caller's old
    // values.
    tamanho = -1;
    decimais = -1;
    tabela.clear();
    tipo.clear();
    campo.clear();
    const QString separador = QStringLiteral("Em");
    for (qsizetype i = nome.indexOf(separador); i >= 0; i = nome.indexOf(separador, i + 1)) {
        const QString coluna = nome.left(i);
        const QString daTabela = nome.mid(i + separador.size());
        if (coluna.isEmpty() || daTabela.isEmpty())
            continue;
        QStringList definicao;
        if (!MontarDefinicaoDoCampo(daTabela, coluna, &definicao) || definicao.isEmpty())
            continue;
        tabela = daTabela;
        campo = coluna;
        // An entry that is empty or not a number gives 0, unlike the -1 of a name that was not
        // found.
        tamanho = ValorDaDefinicao(definicao, QStringLiteral("Tamanho")).trimmed().toInt();
        decimais = ValorDaDefinicao(definicao, QStringLiteral("Decimais")).trimmed().toInt();
        tipo = ValorDaDefinicao(definicao, QStringLiteral("Tipo"));
        // The type goes on to ObterTipoDeCampoPorLetra as one letter. Any other length is an error
        // in the definition and is raised, not reported as an unknown name.
        if (tipo.size() != 1)
            LevantarErroDoMotor(QStringLiteral("ObterTabelaCampo"));
        return true;
    }
    return false;
}

db::Dataset *TLibCamposAgregados::CriarLookupQuery(const QString &sql, db::Field &campo, const QString &prefixo,
                                                   bool criarCampoLookup)
{
    return CriarLookupQuery(sql, campo.dataset(), campo.fieldName(), prefixo, criarCampoLookup);
}

// Makes the query a child of dono, which owns it from then on; the pointer returned is only
// borrowed. Null means an empty statement, a refused one or a parameter name the dictionary cannot
// resolve; the last two also show a warning. A failure while opening comes out as an exception.
db::Dataset *TLibCamposAgregados::CriarLookupQuery(const QString &sql, db::Dataset &dono, const QString &campo,
                                                   const QString &prefixo, bool criarCampoLookup)
{
    if (sql.trimmed().isEmpty())
        return nullptr;
    const QString ident = CriarIdentificadorValido(nullptr, campo);
    const QString nome = QStringLiteral("ds") + prefixo + ident;
    const QString componente = QStringLiteral("cn") + prefixo + ident;
    // An earlier query of the same name is replaced. Its lookup field goes first, because it
    // points to that query through lookupDataset. This happens before the new statement is
    // checked, so a refused one leaves the field with no lookup at all.
    if (db::Dataset *antigo = dono.findChild(nome)) {
        if (db::Field *f = dono.findFieldByComponentName(componente); f && f->kind() == db::FieldKind::Lookup)
            dono.removeField(*f);
        dono.removeChild(*antigo);
    }
    const QString inicio = QStringLiteral("Query de pesquisa '%1' do campo '%2' da tabela '%3' ").arg(sql, campo, TabelaDoDono(dono));
    try {
        VerificarConsultaDePesquisa(sql);
    } catch (const EErro &) {
        MensagemAdvertencia(inicio + QStringLiteral("foi recusada: ") + RecusaDaPesquisa);
        return nullptr;
    }

    auto nova = std::make_unique<db::Dataset>(nome);
    nova->setSql(sql);
    nova->setLockType(db::LockType::ReadOnly);
    if (ModuloDados)
        nova->setConnection(&ModuloDados->Empresa);
    // The query belongs to dono and may outlive this engine, hence the guarded pointer. Without
    // the engine nobody would check the statement or fill its parameters, so the open fails with a
    // message instead.
    QPointer<TLibCamposAgregados> motor(this);
    nova->beforeOpen.set([motor](db::Dataset &d) {
        if (motor)
            motor->DoBeforeLookupQueryOpen(d);
        else
            throw EErro(QStringLiteral("%1: a janela da consulta de pesquisa já foi fechada").arg(d.name()));
    });
    nova->afterOpen.set([](db::Dataset &d) {
        if (ModuloDados)
            ModuloDados->DoAfterOpen(d);
    });
    // Adopted before it is opened: DoBeforeLookupQueryOpen finds the sources of the parameters
    // through the parent and raises an error when there is none.
    db::Dataset &consulta = dono.adopt(std::move(nova));

    // Types are set before the first open. One unresolved name takes the whole query off the owner
    // again, and consulta must not be used after that.
    for (db::Param &p : consulta.params()) {
        QString tabela, tipo, coluna;
        int decimais = 0, tamanho = 0;
        if (!ObterTabelaCampo(p.name(), tabela, decimais, tamanho, tipo, coluna)) {
            dono.removeChild(consulta);
            MensagemAdvertencia(inicio + QStringLiteral("está com nome de parâmetro inválido. O parâmetro deve ser denominado "
                                                        "no seguinte formato:<campo>Em<tabela>"));
            return nullptr;
        }
        p.setDirection(db::ParamDirection::Input);
        p.setType(ObterTipoDeCampoPorLetra(tipo, tamanho, decimais));
    }

    // Fires the beforeOpen hook set above, which gives the parameters their values.
    consulta.open();

    // The field needs a result and a key, hence two columns, and is added only while the owner is
    // closed. With "select Nome, Uf, id" it shows Nome and matches on id; Uf plays no part in it.
    if (criarCampoLookup && consulta.fieldCount() >= 2 && !dono.isActive()) {
        const db::Field &descricao = consulta.field(0);
        const db::Field &chave = consulta.field(consulta.fieldCount() - 1);
        db::Field &lookup = dono.addField(QStringLiteral("fn") + prefixo + ident, db::FieldType::String, descricao.size());
        // The same component name is searched for at the top when the query is made again; if the
        // two differed, the old field would stay behind.
        lookup.setComponentName(componente);
        lookup.setKind(db::FieldKind::Lookup);
        lookup.keyFields = campo;
        lookup.lookupDataset = &consulta;
        lookup.lookupKeyFields = chave.fieldName();
        lookup.lookupResultField = descricao.fieldName();
        lookup.setDisplayLabel(descricao.displayLabel());
    }
    return &consulta;
}

// Returns the query or value list the field already has, and creates one from sql only when none
// is found. An empty prefix accepts any of the three kinds.
db::Dataset *TLibCamposAgregados::ObterLookupQuery(db::Field &campo, const QString &prefixo, const QString &sql)
{
    db::Dataset &dono = campo.dataset();
    const QString ident = CriarIdentificadorValido(nullptr, campo.fieldName());
    QStringList nomes;
    for (const char *p : {"Lkp", "LkpAux", "VlAs"})
        if (prefixo.isEmpty() || prefixo == QLatin1String(p))
            nomes << QStringLiteral("ds") + QLatin1String(p) + ident;
    // With several candidates the owner's order of children decides, not the order of the prefixes
    // above.
    for (db::Dataset *filho : dono.children())
        if (nomes.contains(filho->name(), Qt::CaseInsensitive))
            return filho;
    if (sql.trimmed().isEmpty())
        return nullptr;
    return CriarLookupQuery(sql, dono, campo.fieldName(), prefixo, false);
}

// Puts the values in a local dataset of one column, owned by the field's dataset and with no
// connection. Blank text, text starting with an asterisk and a single item give null.
db::Dataset *TLibCamposAgregados::CriarListaDeValoresAssumidos(const QString &valores, db::Field &campo, const QString &prefixo)
{
    if (valores.trimmed().isEmpty() || valores.startsWith(u'*'))
        return nullptr;
    const QStringList itens = LerCommaText(valores);
    if (itens.size() == 1)
        return nullptr;
    db::Dataset &dono = campo.dataset();
    const QString ident = CriarIdentificadorValido(nullptr, campo.fieldName());
    const QString nome = QStringLiteral("ds") + prefixo + ident;
    if (db::Dataset *antigo = dono.findChild(nome))
        dono.removeChild(*antigo);
    auto lista = std::make_unique<db::Dataset>(nome);
    lista->setLocal(true);
    const QString coluna = QStringLiteral("cn") + prefixo + ident;
    lista->addField(coluna, db::FieldType::String, campo.size()).setRequired(true);
    db::Dataset &valoresAssumidos = dono.adopt(std::move(lista));
    valoresAssumidos.open();
    db::Field &f = valoresAssumidos.fieldByName(coluna);
    // Empty items make no row: "A,,B" ends as two rows.
    for (const QString &item : itens) {
        if (item.isEmpty())
            continue;
        valoresAssumidos.append();
        f.setValue(item);
        valoresAssumidos.post();
    }
    // Posting leaves the cursor on the last row added, so it is taken back to the start.
    valoresAssumidos.first();
    return &valoresAssumidos;
}

// The entity that owns the query's parent dataset answers first, and its answer is final even when
// it is null. The window's entity is asked only when that owner is not a table source.
db::Dataset *TLibCamposAgregados::DataSetDaTabelaDoParametro(db::Dataset &consulta, const QString &tabela) const
{
    db::Dataset *dono = consulta.parentDataset();
    if (auto *entidade = dono ? dynamic_cast<TFonteDeTabelas *>(dono->owner()) : nullptr)
        return entidade->ObterDataSetDaTabela(tabela);
    return entidadeDaJanela_ ? entidadeDaJanela_->ObterDataSetDaTabela(tabela) : nullptr;
}

// Runs at each open, not just the first, so the parameters follow the current rows of their
// sources. The data module goes first, because it may change both the connection and the
// statement; the steps after it work on what will really run.
void TLibCamposAgregados::DoBeforeLookupQueryOpen(db::Dataset &consulta)
{
    if (ModuloDados) {
        ModuloDados->DoBeforeOpen(consulta);
        // the statement is one user's and runs with the operator's rights, never the administrator's
        if (consulta.connection() == &ModuloDados->EmpresaAdm)
            consulta.setConnection(&ModuloDados->Empresa);
        else if (consulta.connection() == &ModuloDados->GeralAdm)
            consulta.setConnection(&ModuloDados->Geral);
    }
    // Checked again here although CriarLookupQuery did so, since the text may have changed since
    // then.
    VerificarConsultaDePesquisa(consulta.sqlText());
    if (consulta.params().count() == 0)
        return;
    db::Dataset *dono = consulta.parentDataset();
    if (!dono || (!dono->owner() && !dono->parentDataset()))
        LevantarErroDoMotor(QStringLiteral("DoBeforeLookupQueryOpen"));
    for (db::Param &p : consulta.params()) {
        // Cleared first, so a parameter whose source is closed or lacks the column goes out null
        // and not with the value of the last open.
        p.clear();
        QString tabela, tipo, coluna;
        int decimais = 0, tamanho = 0;
        if (!ObterTabelaCampo(p.name(), tabela, decimais, tamanho, tipo, coluna))
            continue;
        // the data module may have rewritten the statement, and its parameters with it
        p.setDirection(db::ParamDirection::Input);
        p.setType(ObterTipoDeCampoPorLetra(tipo, tamanho, decimais));
        db::Dataset *fonte = DataSetDaTabelaDoParametro(consulta, tabela);
        if (!fonte)
            LevantarErroDoMotor(QStringLiteral("DoBeforeLookupQueryOpen"),
                                QStringLiteral("DataSet da tabela '%1' não encontrado").arg(tabela));
        if (!fonte->isActive())
            continue;
        if (const db::Field *f = fonte->findField(coluna))
            p.setValue(f->value());
    }
}

// Compares each source's current value with the one bound at the last open and stops at the first
// difference. If UFEmClientes was bound as "SP" and the row now holds "RJ", the result is true:
// the rows were read for another value.
bool TLibCamposAgregados::VerificarSeValorOrigemDeParametroAlteradoLookupQuery(db::Dataset &consulta)
{
    if (consulta.params().count() == 0)
        return false;
    if (!consulta.parentDataset())
        LevantarErroDoMotor(QStringLiteral("VerificarSeValorOrigemDeParametroAlteradoLookupQuery"));
    for (db::Param &p : consulta.params()) {
        QString tabela, tipo, coluna;
        int decimais = 0, tamanho = 0;
        if (!ObterTabelaCampo(p.name(), tabela, decimais, tamanho, tipo, coluna))
            continue;
        db::Dataset *fonte = DataSetDaTabelaDoParametro(consulta, tabela);
        // A missing or closed source has no current value to compare, so it counts as unchanged;
        // DoBeforeLookupQueryOpen raises an error for the missing one.
        if (!fonte || !fonte->isActive())
            continue;
        if (const db::Field *f = fonte->findField(coluna); f && !MesmoValorDoParametro(f->value(), p.value()))
            return true;
    }
    return false;
}
