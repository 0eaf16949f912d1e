/*
 * Builds the window that edits a characteristic record and, on saving, checks its expressions and
 * asks for the matching column in the item tables. The Abrir functions show it for document items
 * or for the price table, while EditarCaracteristicaDeTabela runs it modally for a field of a
 * given table. Each entry point sets the mode flags, the filter line of TabelaEdicao and the
 * sample queries before the window is shown, because AoGravarRegistro relies on them later. Saving
 * then reads qryRef and qryItem twice over: as variables for the expressions, and qryItem also as
 * the table that receives the column.
 */
#include "Repositorio/custom/EdicaoCaracteristicas.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Dicionario.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/core/Texto.h"
#include "Repositorio/core/TextoSQL.h"
#include "Repositorio/custom/PedeNovaColuna.h"
#include "Repositorio/forms/controles/DBCheckBox.h"
#include "Repositorio/forms/controles/DBChave.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/controles/DBMemo.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "Repositorio/forms/controles/wwDBComboBox.h"
#include "Repositorio/script/CompiladorPascal.h"
#include "platform/db/Catalog.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/ui/MdiHost.h"
#include "platform/ui/Modal.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QRegularExpression>
#include <QTabWidget>

namespace {

// Stored in a kind's mode column to mean that its item table takes no column. The comparison on
// saving is exact, and the filter in the constructor repeats the same text, so the two must stay
// equal.
const QString kNaoUsar = QStringLiteral("Não usar");

// Reads a field as text; an absent field and a null one both give an empty string, so callers test
// a single case.
QString Texto(db::Dataset &ds, const QString &campo)
{
    db::Field *f = ds.findField(campo);
    return f && !f->isNull() ? f->asString() : QString();
}

// Assigns the value when it differs from the current one, so saving an already normalised record
// does not touch its fields again.
void Definir(db::Dataset &ds, const QString &campo, const QVariant &valor)
{
    db::Field &f = ds.fieldByName(campo);
    if (f.value() != valor)
        f.setValue(valor);
}

// Looks in the catalogue of the company connection; without the data module the answer is false,
// which the callers treat as a table that does not exist.
bool ExisteTabela(const QString &tabela)
{
    return ModuloDados && ModuloDados->Empresa.catalog().findTable(tabela).has_value();
}

// Throws unless the operator is an administrator, and also when there is no data module to tell
// who the operator is. It is called before a window is created and again on saving.
void SomenteAdministrador()
{
    if (!ModuloDados || !LoginAdministrador(ModuloDados->UsuarioOperador))
        throw EErro(QStringLiteral("Somente um administrador pode editar as características"));
}

// The dictionary keeps the accepted values as comma text; a column with no dictionary entry gives
// an empty list, hence a combo without items.
QStringList ValoresDoDicionario(const QString &coluna)
{
    const TInfoCampoDicionario *info = ObterInfoCampo(coluna, QStringLiteral("Características"));
    return info ? LerCommaText(info->ValoresAssumidos) : QStringList{};
}

}

// Each row ties the mode column of the characteristic record to the item table it governs and to
// the query that exposes that table's columns. The order matters: the constructor pairs the rows
// by index with its own labels and numbers the combos from it, so a new row needs a label at the
// same position.
const std::vector<TEdicaoCaracteristicas::TTipoDeDocumento> &TEdicaoCaracteristicas::TiposDeDocumento()
{
    static const std::vector<TTipoDeDocumento> tipos = {
        {"Pedido de compra", "pedidoit", "select * from pedidoit where numped is null"},
        {"Compra", "docpagit", "select * from docpagit where numint is null"},
        {"Orçamento", "orçamentoit", "select * from orçamentoit where numorc is null"},
        {"Pedido de venda", "pedvendait", "select * from pedvendait where numped is null"},
        {"Venda", "docrecit", "select * from docrecit where numint is null"},
    };
    return tipos;
}

// Creates the bound controls, then sets the queries and opens the record. The default filter
// leaves out fields of specific tables and price characteristics; the entry points that need those
// replace the filter afterwards.
TEdicaoCaracteristicas::TEdicaoCaracteristicas(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TEdicaoBase(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("EdicaoCaracteristicas"));
    setWindowTitle(QStringLiteral("Características: Edição"));
    AdicionarComponente(qryRef);
    AdicionarComponente(qryItem);
    // Both queries only supply columns and values to the expressions and the table to extend; no
    // row is edited through them here.
    qryRef.setLockType(db::LockType::ReadOnly);
    qryItem.setLockType(db::LockType::ReadOnly);

    auto *grade = new QGridLayout;
    int linha = 0;
    auto rotulo = [&](const QString &nome, const QString &texto) {
        auto *l = new QLabel(texto, this);
        l->setObjectName(nome);
        return l;
    };
    auto edicao = [&](const QString &nome, const QString &campo) {
        auto *e = new TDBEdicao(this);
        e->setObjectName(nome);
        e->DefinirDataSource(&dtsTabelaEdicao);
        e->DefinirDataField(campo);
        return e;
    };
    auto combo = [&](const QString &nome, const QString &campo, const QStringList &itens) {
        auto *c = new TwwDBComboBox(this);
        c->setObjectName(nome);
        c->DefinirItens(itens);
        c->DefinirDataSource(&dtsTabelaEdicao);
        c->DefinirDataField(campo);
        return c;
    };
    // `sim` and `nao` are the texts stored for the checked and unchecked states, as the columns
    // hold letters rather than booleans.
    auto marca = [&](const QString &nome, const QString &texto, const QString &campo, const QString &sim, const QString &nao) {
        auto *c = new TDBCheckBox(this);
        c->setObjectName(nome);
        c->setText(texto);
        c->ValueChecked = sim;
        c->ValueUnchecked = nao;
        c->DefinirDataSource(&dtsTabelaEdicao);
        c->DefinirDataField(campo);
        return c;
    };

    lblId = rotulo(QStringLiteral("lblId"), QStringLiteral("Código"));
    edtId = new TDBChave(this);
    edtId->setObjectName(QStringLiteral("edtId"));
    edtId->DefinirDataSource(&dtsTabelaEdicao);
    edtId->SearchField = QStringLiteral("idCaracterísticas");
    // A new characteristic takes the next number unless one is typed.
    edtId->ModoNumeracao = TModoNumeracao::mnAutoOpc;
    lblNome = rotulo(QStringLiteral("lblNome"), QStringLiteral("Nome"));
    edtNome = edicao(QStringLiteral("edtNome"), QStringLiteral("Nome"));
    edtTitulo = edicao(QStringLiteral("edtTitulo"), QStringLiteral("Titulo"));
    grade->addWidget(lblId, linha, 0);
    grade->addWidget(edtId, linha, 1);
    grade->addWidget(lblNome, linha, 2);
    grade->addWidget(edtNome, linha, 3);
    ++linha;
    grade->addWidget(rotulo(QStringLiteral("lblTitulo"), QStringLiteral("Título")), linha, 0);
    grade->addWidget(edtTitulo, linha, 1);
    cbxCalcPreco = marca(QStringLiteral("cbxCalcPreco"), QStringLiteral("Participa do preço"), QStringLiteral("CalcPreço"),
                         QStringLiteral("S"), QStringLiteral("N"));
    cbxComum = marca(QStringLiteral("cbxComum"), QStringLiteral("É comum"), QStringLiteral("Comum"), QStringLiteral("S"),
                     QStringLiteral("N"));
    grade->addWidget(cbxCalcPreco, linha, 2);
    grade->addWidget(cbxComum, linha, 3);
    ++linha;
    edtOrdem = edicao(QStringLiteral("edtOrdem"), QStringLiteral("Ordem"));
    edtOrdemExibicao = edicao(QStringLiteral("edtOrdemExibicao"), QStringLiteral("OrdemExibição"));
    grade->addWidget(rotulo(QStringLiteral("lblOrdem"), QStringLiteral("Ordem")), linha, 0);
    grade->addWidget(edtOrdem, linha, 1);
    grade->addWidget(rotulo(QStringLiteral("lblOrdemExibicao"), QStringLiteral("Ordem Exibição")), linha, 2);
    grade->addWidget(edtOrdemExibicao, linha, 3);
    ++linha;
    lblTipo = rotulo(QStringLiteral("lblTipo"), QStringLiteral("Tipo"));
    edtTipo = combo(QStringLiteral("edtTipo"), QStringLiteral("Tipo"), ValoresDoDicionario(QStringLiteral("Tipo")));
    lblTamanho = rotulo(QStringLiteral("lblTamanho"), QStringLiteral("Tamanho"));
    edtTamanho = edicao(QStringLiteral("edtTamanho"), QStringLiteral("Tamanho"));
    grade->addWidget(lblTipo, linha, 0);
    grade->addWidget(edtTipo, linha, 1);
    grade->addWidget(lblTamanho, linha, 2);
    grade->addWidget(edtTamanho, linha, 3);
    ++linha;
    lblDecimais = rotulo(QStringLiteral("lblDecimais"), QStringLiteral("Decimais"));
    edtDecimais = edicao(QStringLiteral("edtDecimais"), QStringLiteral("Decimais"));
    edtMascara = edicao(QStringLiteral("edtMascara"), QStringLiteral("Máscara"));
    grade->addWidget(lblDecimais, linha, 0);
    grade->addWidget(edtDecimais, linha, 1);
    grade->addWidget(rotulo(QStringLiteral("lblMascara"), QStringLiteral("Máscara")), linha, 2);
    grade->addWidget(edtMascara, linha, 3);
    ++linha;
    lblModo = rotulo(QStringLiteral("lblModo"), QStringLiteral("Modo"));
    edtModo = combo(QStringLiteral("edtModo"), QStringLiteral("Modo"), ValoresDoDicionario(QStringLiteral("Modo")));
    grade->addWidget(lblModo, linha, 0);
    grade->addWidget(edtModo, linha, 1);
    ++linha;
    auto *expressoes = new QFormLayout;
    edtPadrao = edicao(QStringLiteral("edtPadrao"), QStringLiteral("Padrão"));
    edtValidacao = edicao(QStringLiteral("edtValidacao"), QStringLiteral("Validação"));
    // Checked stores "A" and unchecked stores "E", unlike the S/N pair of the other two boxes.
    cbxApenasAdvertencia = marca(QStringLiteral("cbxApenasAdvertencia"), QStringLiteral("Apenas advertência"),
                                 QStringLiteral("TipoErroValidação"), QStringLiteral("A"), QStringLiteral("E"));
    edtMsgValidacao = edicao(QStringLiteral("edtMsgValidacao"), QStringLiteral("MsgErroValidação"));
    expressoes->addRow(QStringLiteral("Expressão com o valor inicial"), edtPadrao);
    expressoes->addRow(QStringLiteral("Expressão para validação"), edtValidacao);
    expressoes->addRow(QString(), cbxApenasAdvertencia);
    expressoes->addRow(QStringLiteral("Expressão para mensagem de validação"), edtMsgValidacao);

    pgcDetalhes = new QTabWidget(this);
    pgcDetalhes->setObjectName(QStringLiteral("pgcDetalhes"));
    // Makes a bound memo and adds it as a page at once, so the order of the calls is the order of
    // the tabs.
    auto memo = [&](const QString &nome, const QString &campo, const QString &aba) {
        auto *m = new TDBMemo(pgcDetalhes);
        m->setObjectName(nome);
        m->DefinirDataSource(&dtsTabelaEdicao);
        m->DefinirDataField(campo);
        pgcDetalhes->addTab(m, aba);
        return m;
    };
    edtDescricao = memo(QStringLiteral("edtDescricao"), QStringLiteral("Descrição"), QStringLiteral("Descrição"));
    edtValoresAssumidos = memo(QStringLiteral("edtValoresAssumidos"), QStringLiteral("ValoresAssumidos"),
                               QStringLiteral("Valores assumidos"));
    edtConsulta = memo(QStringLiteral("edtConsulta"), QStringLiteral("LookupQuery"), QStringLiteral("Consulta"));
    tabAgregarEm = new QWidget(pgcDetalhes);
    tabAgregarEm->setObjectName(QStringLiteral("tabAgregarEm"));
    auto *agregar = new QFormLayout(tabAgregarEm);
    // The five mode combos share the values the dictionary gives for the "Orçamento" column.
    const QStringList modos = ValoresDoDicionario(QStringLiteral("Orçamento"));
    const char *rotulos[] = {"Pedido de compra:", "Compra:", "Orçamento de venda:", "Pedido de venda:", "Venda:"};
    // Labels, kinds and combos advance with the same index: i = 0 gives "Pedido de compra:", the
    // table pedidoit and the combo edtModo1; i = 4 gives "Venda:", docrecit and edtModo5.
    for (size_t i = 0; i < TiposDeDocumento().size(); ++i) {
        const TTipoDeDocumento &t = TiposDeDocumento()[i];
        auto *c = new TwwDBComboBox(tabAgregarEm);
        c->setObjectName(QStringLiteral("edtModo") + QString::number(i + 1));
        c->DefinirItens(modos);
        c->DefinirDataSource(&dtsTabelaEdicao);
        c->DefinirDataField(QString::fromUtf8(t.coluna));
        // A kind whose item table this database does not have yet cannot take the column.
        if (!ExisteTabela(QString::fromUtf8(t.tabela))) {
            c->setEnabled(false);
            c->setToolTip(QStringLiteral("A tabela de itens '") + QString::fromUtf8(t.tabela) +
                          QStringLiteral("' ainda não existe neste banco de dados"));
        }
        agregar->addRow(QString::fromUtf8(rotulos[i]), c);
        ModosDosDocumentos.push_back(c);
    }
    pgcDetalhes->addTab(tabAgregarEm, QStringLiteral("Agregar em"));

    AreaCliente()->addLayout(grade);
    AreaCliente()->addLayout(expressoes);
    AreaCliente()->addWidget(pgcDetalhes, 1);
    resize(620, 520);

    TabelaEdicao.setSql(QStringList{QStringLiteral("select * from características "), QStringLiteral("where"),
                                    QStringLiteral("/*Linha 2*/ idTabela is null and ( [Tabela de preço] = 'Não usar' or "
                                                   "[Tabela de preço] is null) and"),
                                    QStringLiteral("idCaracterísticas=:CHAVE")});
    // An empty master table chooses the product query; the entry point for table fields sets
    // another one later. Nothing is opened yet.
    PrepararQryRef(QString());
    // Comes after all the bound controls have been created, since it is given the whole window.
    CarregarControlesDados(this);
    TabelaEdicao.open();
    Inicializar();
}

// Chooses the source of the reference variables and leaves the query closed;
// ReabrirConsultasDasExpressoes opens it on saving. A master table gives one sample row. Otherwise
// the product table is used, joined with refx when that exists so that its columns can be named in
// expressions too; the null key condition asks for the columns without picking a product.
void TEdicaoCaracteristicas::PrepararQryRef(const QString &tabelaMestre)
{
    qryRef.close();
    if (!tabelaMestre.isEmpty())
        qryRef.setSql(QStringLiteral("select top 1 * from ") + QuotarIdentificador(tabelaMestre));
    else if (ExisteTabela(QStringLiteral("refx")))
        qryRef.setSql(QStringList{QStringLiteral("select * from ref left outer join refx on"),
                                  QStringLiteral("ref.numref=refx.numrefx"), QStringLiteral("where ref.numref is null")});
    else
        qryRef.setSql(QStringLiteral("select * from ref where ref.numref is null"));
}

// Hides the general mode field, and lets the mask take at least its own width plus the freed one
// and a gap of 5: widths of 200 and 120 give a minimum of 325.
void TEdicaoCaracteristicas::OcultarModo()
{
    lblModo->hide();
    edtModo->hide();
    edtMascara->setMinimumWidth(edtMascara->width() + edtModo->width() + 5);
}

// Evaluates the expression rather than just compiling it, and looks at the type of the result, not
// its value: false is as acceptable as true. A blank expression means no validation and passes.
void TEdicaoCaracteristicas::VerificarValidacao(TCompiladorPascal &host, const QString &expressao)
{
    if (expressao.trimmed().isEmpty())
        return;
    if (host.AvaliarExpressao(expressao).typeId() != QMetaType::Bool)
        throw EErro(QStringLiteral("Expressão para validação tem de retornar um valor booleano"));
}

// Same approach as VerificarValidacao, but the result must be text, since it is the message
// itself.
void TEdicaoCaracteristicas::VerificarMensagem(TCompiladorPascal &host, const QString &expressao)
{
    if (expressao.trimmed().isEmpty())
        return;
    if (host.AvaliarExpressao(expressao).typeId() != QMetaType::QString)
        throw EErro(QStringLiteral("Expressão para mensagem de erro na validação tem que retornar uma série"));
}

// Compares the type of the evaluated initial value with the type chosen in the record. An integer
// result suits both "N" and "I", while a Double suits "N" and is refused for "I". A type outside
// the listed letters, or none chosen, refuses any expression that is not blank.
void TEdicaoCaracteristicas::VerificarPadrao(TCompiladorPascal &host, const QString &expressao)
{
    if (expressao.trimmed().isEmpty())
        return;
    const int tipoValor = host.AvaliarExpressao(expressao).typeId();
    const QString tipo = Texto(TabelaEdicao, QStringLiteral("Tipo"));
    const bool inteiro = tipoValor == QMetaType::Int || tipoValor == QMetaType::LongLong;
    bool compativel = false;
    // Stays false unless a branch below accepts the pair, so a new type letter must be added here
    // before it can have an initial value.
    if (tipo == u"C" || tipo == u"T" || tipo == u"M")
        compativel = tipoValor == QMetaType::QString;
    else if (tipo == u"N")
        compativel = inteiro || tipoValor == QMetaType::Double;
    else if (tipo == u"I" || tipo == u"S")
        compativel = inteiro;
    else if (tipo == u"D")
        compativel = tipoValor == QMetaType::QDateTime || tipoValor == QMetaType::QDate;
    else if (tipo == u"B")
        compativel = tipoValor == QMetaType::QByteArray || tipoValor == QMetaType::QString;
    if (!compativel)
        throw EErro(QStringLiteral("Expressão para valor inicial não está com o tipo compatível"));
}

// Puts both queries on the connection of the record being saved and runs them again, so the
// expressions see the tables as that connection does. They are closed first because the connection
// is changed, and their SQL must already be set by the caller.
void TEdicaoCaracteristicas::ReabrirConsultasDasExpressoes()
{
    qryRef.close();
    qryItem.close();
    qryRef.setConnection(TabelaEdicao.connection());
    qryItem.setConnection(TabelaEdicao.connection());
    qryRef.open();
    qryItem.open();
}

// Checks the expressions for one kind of document according to its mode. "Ocultar" checks nothing
// and returns before the queries are opened; "Editar" or an empty mode checks all three
// expressions; any other mode checks the initial value alone.
void TEdicaoCaracteristicas::VerificarExpressoes(const QString &modo)
{
    if (modo == u"Ocultar")
        return;
    ReabrirConsultasDasExpressoes();
    // A fresh host for each call, so the Item variables come from the item table set just before
    // and not from the previous kind.
    TCompiladorPascal host(this);
    host.DefinirVariaveisDoDataSet(qryItem, QStringLiteral("Item"));
    host.DefinirVariaveisDoDataSet(qryRef, QStringLiteral("Produto"));
    if (modo == u"Editar" || modo.isEmpty()) {
        VerificarValidacao(host, Texto(TabelaEdicao, QStringLiteral("Validação")));
        VerificarMensagem(host, Texto(TabelaEdicao, QStringLiteral("MsgErroValidação")));
    }
    VerificarPadrao(host, Texto(TabelaEdicao, QStringLiteral("Padrão")));
}

// The counterpart for fields of a table: there is no mode to consult, so all three expressions are
// checked. The master and the item columns are both offered under the same prefix, the table
// identifier, instead of Produto and Item.
void TEdicaoCaracteristicas::VerificarExpressoesDeTabela(const QString &prefixo)
{
    ReabrirConsultasDasExpressoes();
    TCompiladorPascal host(this);
    host.DefinirVariaveisDoDataSet(qryRef, prefixo);
    host.DefinirVariaveisDoDataSet(qryItem, prefixo);
    VerificarValidacao(host, Texto(TabelaEdicao, QStringLiteral("Validação")));
    VerificarMensagem(host, Texto(TabelaEdicao, QStringLiteral("MsgErroValidação")));
    VerificarPadrao(host, Texto(TabelaEdicao, QStringLiteral("Padrão")));
}

// Asks for the column in the table behind qryItem, with the name, type and size of the record. The
// caller must have set that query's SQL to the right table first.
void TEdicaoCaracteristicas::AcrescentarColuna()
{
    // The checks normally leave the query open, but the "Ocultar" mode skips them and still needs
    // its column, so it is opened here.
    if (!qryItem.isActive()) {
        qryItem.setConnection(TabelaEdicao.connection());
        qryItem.open();
    }
    AcrescentarColunaNaTabela(qryItem, Texto(TabelaEdicao, QStringLiteral("Nome")).trimmed(),
                              Texto(TabelaEdicao, QStringLiteral("Tipo")), TabelaEdicao.fieldByName(QStringLiteral("Tamanho")).asInteger(),
                              TabelaEdicao.fieldByName(QStringLiteral("Decimais")).asInteger());
}

// Validates the record being saved, fills in the columns its mode implies and adds the table
// columns; any refusal is an EErro. The three paths exclude one another: field of a table, price
// table, then document items.
void TEdicaoCaracteristicas::AoGravarRegistro()
{
    TAmpulheta ampulheta;
    SomenteAdministrador();
    // The name becomes a column name and an identifier in expressions, hence the strict pattern:
    // "Peso_2" passes, while "2Peso", "Preço" and an empty name are refused. Spaces around it are
    // dropped before the test.
    const QString nome = Texto(TabelaEdicao, QStringLiteral("Nome")).trimmed();
    static const QRegularExpression identificador(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!identificador.match(nome).hasMatch())
        throw EErro(u'\'' + nome + QStringLiteral("' não é um identificador válido para ser usado como nome"));
    // Tested first and ends with a return: the record belongs to one table, so every document kind
    // and the price table are turned off and IdTabela marks the owner. qryItem already points to
    // that table, set when the window was prepared.
    if (ModoCampoDeTabela) {
        for (const char *coluna : {"Orçamento", "Pedido de venda", "Venda", "Pedido de compra", "Compra", "Tabela de preço"})
            Definir(TabelaEdicao, QString::fromUtf8(coluna), kNaoUsar);
        Definir(TabelaEdicao, QStringLiteral("idTabela"), IdTabela);
        VerificarExpressoesDeTabela(IdTabela);
        AcrescentarColuna();
        return;
    }
    // A price characteristic is marked "Editar" in its own column and switched off for the five
    // document kinds. The later search for price characteristics filters on exactly that text.
    if (ModoTabelaDePreco) {
        for (const TTipoDeDocumento &t : TiposDeDocumento())
            Definir(TabelaEdicao, QString::fromUtf8(t.coluna), kNaoUsar);
        Definir(TabelaEdicao, QStringLiteral("Tabela de preço"), QStringLiteral("Editar"));
        // Tested before the query is pointed at Preço, so a missing table gives this explanation
        // instead of a database error.
        if (!ExisteTabela(QStringLiteral("Preço")))
            throw EErro(QStringLiteral("A tabela 'Preço' ainda não existe neste banco de dados: a característica não pode ser gravada sem a sua coluna"));
        // An earlier save in the same window may have left the query open.
        qryItem.close();
        qryItem.setSql(QStringLiteral("select * from Preço where Produto is null"));
        VerificarExpressoes(QStringLiteral("Editar"));
        AcrescentarColuna();
        return;
    }
    // Handles each kind on its own, with its own item table. With Compra on "Editar", Venda on
    // "Ocultar" and the rest blank, the blanks become "Não usar" and are skipped, docpagit gets
    // its column after all the checks, and docrecit gets one without any check.
    for (const TTipoDeDocumento &t : TiposDeDocumento()) {
        const QString coluna = QString::fromUtf8(t.coluna);
        // A kind left without a mode takes no column.
        if (Texto(TabelaEdicao, coluna).trimmed().isEmpty())
            Definir(TabelaEdicao, coluna, kNaoUsar);
        // Read after the default is filled in, so a blank mode is skipped just like an explicit
        // "Não usar".
        const QString modo = Texto(TabelaEdicao, coluna);
        if (modo == kNaoUsar)
            continue;
        // Disabling the combo does not clear a mode already stored in the record, so the table is
        // checked again here.
        if (!ExisteTabela(QString::fromUtf8(t.tabela)))
            throw EErro(QStringLiteral("A tabela de itens '") + QString::fromUtf8(t.tabela) + QStringLiteral("' de '") + coluna +
                        QStringLiteral("' ainda não existe neste banco de dados: o modo deve ser 'Não usar'"));
        // Must be closed for each kind: AcrescentarColuna opens the query only when it is
        // inactive, and one left open from the previous kind would stand for the wrong table.
        qryItem.close();
        qryItem.setSql(QString::fromUtf8(t.consulta));
        VerificarExpressoes(modo);
        AcrescentarColuna();
    }
}

// Opens the window for document items with the constructor's filter; both mode flags keep their
// initial state, so saving takes the path over the document kinds.
void AbrirEdicaoCaracteristicas(std::unique_ptr<TSolicitante> solicitante)
{
    SomenteAdministrador();
    auto *janela = new TEdicaoCaracteristicas(ui::mainWindow(), std::move(solicitante));
    janela->OcultarModo();
    MostrarForm(janela);
}

// Same window over the price characteristics. The filter and the flag go together: the first
// decides which records are found, the second makes saving write them back as price
// characteristics.
void AbrirEdicaoCaracteristicasDePreco(std::unique_ptr<TSolicitante> solicitante)
{
    SomenteAdministrador();
    auto *janela = new TEdicaoCaracteristicas(ui::mainWindow(), std::move(solicitante));
    janela->OcultarModo();
    janela->TabelaEdicao.close();
    // Replaces the default condition, which excludes precisely these records; the trailing "and"
    // joins it to the key condition on the next line.
    janela->TabelaEdicao.setSqlLine(2, QStringLiteral("idTabela is null and [Tabela de preço] = 'Editar' and"));
    janela->TabelaEdicao.open();
    janela->cbxCalcPreco->hide();
    // Removing a tab does not delete its page, so the combos kept in ModosDosDocumentos remain
    // valid although they are no longer shown.
    janela->pgcDetalhes->removeTab(janela->pgcDetalhes->indexOf(janela->tabAgregarEm));
    janela->ModoTabelaDePreco = true;
    MostrarForm(janela);
}

// Edits the characteristic behind a column of one table, or a new one when `coluna` is empty, and
// returns true only when the record was saved and the window closed through OK. `tabelaMestre` may
// be empty, in which case expressions use the product columns as reference.
bool EditarCaracteristicaDeTabela(const QString &coluna, const QString &idTabela, const QString &tabelaMestre,
                                  const QString &tabela)
{
    SomenteAdministrador();
    // A guarded pointer, because the window may already be gone when the modal run ends.
    QPointer<TEdicaoCaracteristicas> janela = new TEdicaoCaracteristicas(ui::mainWindow());
    // Releases the window on every way out, including the exception for a duplicate and a failure
    // in the queries. It is declared after `janela` and so is destroyed before the pointer it
    // refers to.
    struct Liberar {
        QPointer<TEdicaoCaracteristicas> &j;
        ~Liberar()
        {
            if (j)
                j->deleteLater();
        }
    } liberar{janela};
    if (coluna.isEmpty()) {
        janela->setWindowTitle(QStringLiteral("Novo campo para [") + idTabela + u']');
        janela->lblId->hide();
        janela->edtId->hide();
    } else {
        janela->setWindowTitle(QStringLiteral("Edição de campo para [") + idTabela + u']');
        janela->TabelaEdicao.close();
        // An empty line drops both default conditions, leaving the search by key alone; otherwise
        // a record with idTabela filled in would not be found.
        janela->TabelaEdicao.setSqlLine(2, QString());
        janela->TabelaEdicao.open();
        // Finds the key from the name and the table identifier, since the window itself searches
        // by key. The result decides between three cases: more than one is refused, one is edited,
        // none starts a new record.
        db::Dataset q(QStringLiteral("qryCaracteristicaDaColuna"));
        q.setConnection(&ModuloDados->Empresa);
        q.setLockType(db::LockType::ReadOnly);
        q.setSql(QStringLiteral("select [idCaracterísticas] from [Características] where Nome = :Nome and idTabela = :idTabela"));
        q.paramByName(QStringLiteral("Nome")).setValue(coluna);
        q.paramByName(QStringLiteral("idTabela")).setValue(idTabela);
        q.open();
        if (q.recordCount() > 1)
            throw EErro(QStringLiteral("Campo '") + coluna + QStringLiteral("' identificador '") + idTabela +
                        QStringLiteral("' encontrado mais de uma vez na tabela de características"));
        if (q.recordCount() == 1) {
            // The key text must be in place before the search, which reads the record for it.
            janela->DefinirTextoDaChave(q.field(0).asString());
            janela->BuscarRegistroDaChave();
            // The column already exists with this name, type and size, so these can be seen but
            // not changed; the expressions, title and texts remain editable.
            for (QWidget *w : std::initializer_list<QWidget *>{janela->edtNome, janela->edtTipo, janela->edtTamanho,
                                                               janela->edtDecimais, janela->lblNome, janela->lblTipo,
                                                               janela->lblTamanho, janela->lblDecimais, janela->lblId})
                w->setEnabled(false);
        } else {
            // The column has no characteristic yet: a new record is started with its name, which
            // is locked to keep the record tied to that column. Type and size are left to be
            // filled in.
            janela->AbrirNovoregistro();
            janela->TabelaEdicao.fieldByName(QStringLiteral("Nome")).setValue(coluna);
            janela->edtNome->setEnabled(false);
        }
    }
    janela->edtId->setEnabled(false);
    janela->pgcDetalhes->removeTab(janela->pgcDetalhes->indexOf(janela->tabAgregarEm));
    // The window serves a single field, so moving to another record, adding, deleting and applying
    // without closing are taken away.
    for (QWidget *w : std::initializer_list<QWidget *>{janela->cbxCalcPreco, janela->btnExcluir, janela->btnIncluir,
                                                       janela->btnLocalizar, janela->btnAplicar})
        w->hide();
    // This flag, the reference query, qryItem and IdTabela are all read by AoGravarRegistro, so
    // they must be set before the modal run starts.
    janela->ModoCampoDeTabela = true;
    janela->PrepararQryRef(tabelaMestre);
    janela->qryItem.setSql(QStringLiteral("select top 1 * from ") + QuotarIdentificador(tabela));
    janela->IdTabela = idTabela;
    janela->setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    // OK always saves, and closes only once the characteristic and its column are written: a
    // failed save has shown its error and keeps the window, so the caller never reports a
    // column that is not there.
    QObject::disconnect(janela->btnOK, &QPushButton::clicked, janela, nullptr);
    // The handler keeps a plain pointer; the connection has the window as its context, so it ends
    // when the window is destroyed.
    TEdicaoCaracteristicas *j = janela.data();
    QObject::connect(janela->btnOK, &QPushButton::clicked, janela,
                     Protegido(janela, QStringLiteral("TEdicaoCaracteristicas::btnOKClick"), [j] {
                         QString mensagem;
                         // Cleared before each attempt, so that a success recorded earlier cannot
                         // be taken for the result of this one.
                         j->Gravou = false;
                         j->GravarRegistro(true, mensagem, nullptr, true);
                         if (!j->Gravou)
                             return;
                         // The result is set before closing, as it is what the modal run returns;
                         // closing the window in any other way leaves a result other than Ok and
                         // the caller gets false.
                         ui::setModalResult(j, int(ui::ModalResult::Ok));
                         j->Fechar();
                     }));
    const int resultado = ui::runModal(janela);
    return resultado == int(ui::ModalResult::Ok);
}
