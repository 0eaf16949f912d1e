/*
 * Edits one bank movement of DIARIO with its categories, its transfer destination and its journal
 * lines. The constructor builds the controls and ties them to the datasets; change handlers then
 * keep value, categories, direction and lines in step. On saving, AntesDeGravarRegistro checks the
 * entry and builds the lines in memory, and AposGravarRegistro writes them with the cash desk
 * rows; deletion has a similar pair. Flags shared by the methods tell the operator's changes from
 * the program's own: ajustando_ for fields, mostrando_ for grids. editadas_, refazer_, novo_ and
 * montado_ decide which journal lines a save keeps, builds or leaves alone.
 */
#include "banking/movimento/EdicaoLancamentoBancario.h"
#include "Cb/motor/Tabelas.h"
#include "Repositorio/core/Personalizacao.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/ParametrosDaRotina.h"
#include "Repositorio/core/Dicionario.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/core/Numeros.h"
#include "Repositorio/core/ValorTemporario.h"
#include "Repositorio/forms/controles/DBDataHora.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/controles/DBEdicaoPesquisa.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "Repositorio/forms/controles/wwDBComboBox.h"
#include "Cb/Lancamentos.h"
#include "Cb/motor/Motor.h"
#include "Repositorio/script/Compilador.h"
#include "banking/movimento/ComandosBancarios.h"
#include "banking/movimento/MovimentoBancario.h"
#include "mainwindow/servicos/JanelaPrincipal.h"
#include "mainwindow/servicos/MDConsultas.h"
#include "mainwindow/servicos/Menu.h"
#include "mainwindow/servicos/ItensDoMenu.h"
#include "platform/db/Error.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/ui/MdiHost.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QStyledItemDelegate>
#include <QFormLayout>
#include <QVBoxLayout>
#include <QLocale>
#include <QHeaderView>
#include <QTableWidget>
#include <QTabWidget>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>

#include <cmath>
#include <QKeyEvent>

namespace {

// A column absent from the dataset reads as empty text, the same as a blank one, so callers can
// test flags such as TICADO without asking first whether the column is there.
QString Texto(const db::Dataset &d, const char *campo)
{
    const db::Field *f = d.findField(QString::fromLatin1(campo));
    return f ? f->asString() : QString();
}

// An absent column gives an invalid variant, and isNull() answers true for it just as for a null
// value.
QVariant Valor(const db::Dataset &d, const char *campo)
{
    const db::Field *f = d.findField(QString::fromLatin1(campo));
    return f ? f->value() : QVariant();
}

// Null, absent and non-numeric contents all become 0.
double Numero(const db::Dataset &d, const char *campo)
{
    return Valor(d, campo).toDouble();
}

// The keys of the journal-line grids, seen before the grid's own.
class TTeclasDaGradeContabil : public QObject {
public:
    // The filter belongs to the grid it watches through Qt's parent link and is destroyed with it.
    TTeclasDaGradeContabil(QObject *dono, std::function<bool(QKeyEvent *)> tecla) : QObject(dono), tecla_(std::move(tecla)) {}
    bool eventFilter(QObject *, QEvent *e) override
    {
        // Returning true consumes the key, so the grid does not see it; whatever the function
        // declines goes on to the grid as usual.
        return e->type() == QEvent::KeyPress && tecla_(static_cast<QKeyEvent *>(e));
    }

private:
    std::function<bool(QKeyEvent *)> tecla_;
};

// The columns of the journal-line grids. The descriptions are looked up, never typed.
enum EColunaDaGradeContabil {
    // Each description column must directly follow its code column, because the change handler
    // writes the description at column + 1. kGcColunas is last and so equals the number of
    // columns, 8.
    kGcConta, kGcDescricaoConta, kGcCentro, kGcDescricaoCentro, kGcLado, kGcValor, kGcHistorico, kGcObservacoes, kGcColunas
};

// The codes a column's lookup offers, with their descriptions: the working plan's analytic
// accounts, or the active cost centres.
std::vector<std::pair<QString, QString>> CodigosDaGradeContabil(int coluna)
{
    // Read from the database each time an editor opens, so newly added codes are offered at once.
    // Any column other than kGcConta is taken as the cost centre, and the caller filters out the
    // rest.
    std::vector<std::pair<QString, QString>> r;
    if (!ModuloDados)
        return r;
    const bool conta = coluna == kGcConta;
    db::Dataset d;
    d.setLockType(db::LockType::ReadOnly);
    d.setConnection(&ModuloDados->Empresa);
    d.setSql(conta ? QStringLiteral("select A01_CODCTA, A01_DESCTA from LCBA1 where NUMPLC = :P and A01_TIPCTA = 'A' order by A01_CODCTA")
                   : QStringLiteral("select CONTACC, A09_DESCST from LCBA9 where coalesce(Inativo, 'N') <> 'S' order by CONTACC"));
    // The working plan is a parameter of the account query alone; the cost-centre query has no :P
    // to fill.
    if (conta)
        d.paramByName(QStringLiteral("P")).setValue(PlanoDeTrabalho());
    d.open();
    for (; !d.eof(); d.next())
        r.emplace_back(d.field(0).asString().trimmed(), d.field(1).asString().trimmed());
    return r;
}

// The account and cost-centre cells are typed or picked from their lookup: an editable list of
// "code - description" that leaves the code in the cell.
class TDelegadoDosCodigos : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget *createEditor(QWidget *pai, const QStyleOptionViewItem &opcao, const QModelIndex &indice) const override
    {
        // Only the two code columns get the list. The others, among them the value and the
        // history, keep Qt's standard editor.
        if (indice.column() != kGcConta && indice.column() != kGcCentro)
            return QStyledItemDelegate::createEditor(pai, opcao, indice);
        auto *lista = new QComboBox(pai);
        lista->setObjectName(indice.column() == kGcConta ? QStringLiteral("cbxContaDaLinha") : QStringLiteral("cbxCentroDaLinha"));
        lista->setEditable(true);
        // A code typed by hand must not become a new line of the list.
        lista->setInsertPolicy(QComboBox::NoInsert);
        for (const auto &[codigo, descricao] : CodigosDaGradeContabil(indice.column()))
            lista->addItem(descricao.isEmpty() ? codigo : codigo + QStringLiteral(" - ") + descricao, codigo);
        // Matching anywhere in the line lets the operator type part of a description, in either
        // case, to find its code.
        if (QCompleter *c = lista->completer()) {
            c->setCompletionMode(QCompleter::PopupCompletion);
            c->setFilterMode(Qt::MatchContains);
            c->setCaseSensitivity(Qt::CaseInsensitive);
        }
        return lista;
    }
    // The order matters: selecting the line would leave "code - description" in the edit part, so
    // the bare code is set afterwards. An unknown code gives index -1, and its text is still shown
    // as stored.
    void setEditorData(QWidget *editor, const QModelIndex &indice) const override
    {
        auto *lista = qobject_cast<QComboBox *>(editor);
        if (!lista)
            return QStyledItemDelegate::setEditorData(editor, indice);
        const QString codigo = indice.data(Qt::EditRole).toString().trimmed();
        const int i = lista->findData(codigo);
        lista->setCurrentIndex(i);
        lista->setEditText(codigo);
    }
    void setModelData(QWidget *editor, QAbstractItemModel *modelo, const QModelIndex &indice) const override
    {
        auto *lista = qobject_cast<QComboBox *>(editor);
        if (!lista)
            return QStyledItemDelegate::setModelData(editor, modelo, indice);
        // a line picked gives its code; a code typed stays as typed
        const QString texto = lista->currentText().trimmed();
        // The whole line has to match, ignoring case. Picking "1.01 - Caixa" stores "1.01", while
        // "1.01" typed alone matches no line that has a description and is stored as typed.
        const int i = lista->findText(texto, Qt::MatchFixedString);
        modelo->setData(indice, i >= 0 ? lista->itemData(i).toString() : texto, Qt::EditRole);
    }
};

// The description of a column's code: the working plan's analytic account, or the cost centre.
// Through the shared lookups when they are open, else read.
QString DescricaoNaGradeContabil(int coluna, const QString &codigo)
{
    const QString c = codigo.trimmed();
    if (c.isEmpty() || !ModuloDados)
        return {};
    const bool conta = coluna == kGcConta;
    // An open shared lookup gives the final answer: a code it does not find has a blank
    // description, and no query follows. The direct query below serves only while that lookup is
    // closed or MDConsultas does not exist.
    if (MDConsultas) {
        db::Dataset &l = conta ? MDConsultas->qryPlanoContas : MDConsultas->qryCentroCusto;
        if (l.isActive())
            return l.lookup(conta ? QStringLiteral("a01_codcta") : QStringLiteral("CONTACC"), c,
                            conta ? QStringLiteral("a01_descta") : QStringLiteral("A09_DESCST"))
                .toString()
                .trimmed();
    }
    try {
        db::Dataset d;
        d.setLockType(db::LockType::ReadOnly);
        d.setConnection(&ModuloDados->Empresa);
        d.setSql(conta ? QStringLiteral("select A01_DESCTA from LCBA1 where A01_CODCTA = :C and NUMPLC = :P")
                       : QStringLiteral("select A09_DESCST from LCBA9 where CONTACC = :C"));
        // The code goes in as a parameter, so quotes typed in a cell cannot change the statement.
        d.paramByName(QStringLiteral("C")).setValue(c);
        if (conta)
            d.paramByName(QStringLiteral("P")).setValue(PlanoDeTrabalho());
        d.open();
        return d.isEmpty() ? QString() : d.field(0).asString().trimmed();
    } catch (const db::Error &erro) {
        // a company without a chart or cost centres describes nothing
        if (erro.category() == db::ErrorCategory::MissingObject)
            return {};
        throw;
    }
}

// A cell the operator does not type in.
QTableWidgetItem *CelulaSoLeitura(const QString &texto)
{
    auto *i = new QTableWidgetItem(texto);
    // Clears just the editing flag; the cell can still be selected and copied.
    i->setFlags(i->flags() & ~Qt::ItemIsEditable);
    return i;
}

// Each side of the lines brought to `total` in proportion to its lines, the rounding left on the
// side's last line; a side without value stays as it is.
void AjustarLinhasAoValorDoLancamento(std::vector<TLinhaContabil> &linhas, double total)
{
    // Debits and credits are scaled separately, so each side ends at the total by itself. Three
    // debits of 10.00 brought to 100.00 become 33.33 and 33.33, and the last takes the remaining
    // 33.34.
    for (const QChar lado : {QChar(u'D'), QChar(u'C')}) {
        double soma = 0;
        int ultima = -1;
        for (int i = 0; i < int(linhas.size()); ++i)
            if (linhas[size_t(i)].DebitoCredito == lado) {
                soma += linhas[size_t(i)].Valor;
                ultima = i;
            }
        // A side with no lines has no last index, and a sum of practically zero offers no
        // proportion and would be a division by zero.
        if (ultima < 0 || std::fabs(soma) < 0.0000004)
            continue;
        double distribuido = 0;
        for (int i = 0; i < int(linhas.size()); ++i) {
            TLinhaContabil &l = linhas[size_t(i)];
            if (l.DebitoCredito != lado)
                continue;
            // The last line is a subtraction, not a proportion, so the cents lost or gained by
            // rounding the earlier lines end up in it.
            l.Valor = i == ultima ? std::round((total - distribuido) * 100) / 100 : std::round(l.Valor * total / soma * 100) / 100;
            distribuido += l.Valor;
        }
    }
}

// A dataset already in insert or edit is left alone, so callers may use this whatever the state.
void Editar(db::Dataset &d)
{
    if (d.state() == db::DatasetState::Browse)
        d.edit();
}

// The dictionary's value list of a column, as the value-list combo takes it ("shown\tstored").
QStringList ItensDoDicionario(const QString &tabela, const QString &coluna)
{
    // An item such as "Entrada=E" becomes "Entrada", a tab and "E"; one without an equals sign is
    // kept whole. A column with no value list gives an empty result, which the caller takes as the
    // sign to use its own values.
    const TInfoCampoDicionario *info = ObterInfoCampo(coluna, tabela);
    const std::optional<QStringList> itens = info ? ListaDeValoresDoCampo(info->ValoresAssumidos) : std::nullopt;
    QStringList out;
    if (itens)
        for (QString item : *itens) {
            item.remove(u'"');
            const qsizetype igual = item.indexOf(u'=');
            out << (igual < 0 ? item.trimmed() : item.left(igual).trimmed() + u'\t' + item.mid(igual + 1).trimmed());
        }
    return out;
}

// The parent owns the box. Several boxes may be bound to the same column, as the account number
// and its lookup are.
TDBEdicao *Caixa(QWidget *dono, const char *nome, db::DataSource *fonte, const char *campo)
{
    auto *e = new TDBEdicao(dono);
    e->setObjectName(QString::fromLatin1(nome));
    e->DefinirDataSource(fonte);
    e->DefinirDataField(QString::fromUtf8(campo));
    return e;
}

// Two columns are involved: campo is the one of the entry that the control edits, and chave the
// one of the lookup table that supplies its value. CanBeBlank lets the operator empty the field.
TDBEdicaoPesquisa *Pesquisa(QWidget *dono, const char *nome, db::DataSource *fonte, const char *campo, db::Dataset *tabela,
                           const char *chave, QStringList colunas)
{
    auto *c = new TDBEdicaoPesquisa(dono);
    c->setObjectName(QString::fromLatin1(nome));
    c->DefinirDataSource(fonte);
    c->DefinirDataField(QString::fromUtf8(campo));
    c->LookupField = QString::fromLatin1(chave);
    c->Selected = std::move(colunas);
    c->CanBeBlank = true;
    c->DefinirLookupTable(tabela);
    return c;
}

// Ends right after the colon because both users append the number of the originating entry.
const QString kDestinoMensagem = QStringLiteral(
    "Este lançamento é proveniente de uma transferência bancária. Para alterar ou excluir este lançamento você deve utilizar o "
    "lançamento de origem que possui o número: ");

}

// Modo 2 is the maintenance window, which also shows payment date, grouping and reconciliation and
// keeps the delete button. In either mode the datasets are prepared first, then the controls, then
// the handlers; the opening comes last because its handler fills controls and grids that must
// already exist.
TEdicaoLancamentoBancario::TEdicaoLancamentoBancario(QWidget *dono, int modo, std::unique_ptr<TSolicitante> solicitante)
    : TEdicaoBase(dono, false, std::move(solicitante)), Modo(modo)
{
    const bool manutencao = Modo == 2;
    setObjectName(manutencao ? QStringLiteral("ManutencaoLancamentoBancario") : QStringLiteral("EdicaoLancamentoBancario"));
    setWindowTitle(manutencao ? QStringLiteral("Lançamento Bancário: Manutenção") : QStringLiteral("Lançamento Bancário: Edição"));

    // The reference lists and checks built here are read-only queries registered with the window;
    // the entry and its details are set up separately further down.
    auto consulta = [this](db::Dataset &d, db::Connection *conexao, const QString &sql) {
        d.setConnection(conexao);
        d.setLockType(db::LockType::ReadOnly);
        d.setSql(sql);
        AdicionarComponente(d);
    };
    db::Connection *empresa = ModuloDados ? &ModuloDados->Empresa : nullptr;
    db::Connection *geral = ModuloDados ? &ModuloDados->Geral : nullptr;
    consulta(qryDocumentoBancario, geral,
             QString::fromUtf8("select descdoc, coddoc, tipo from DOCUMENT where tipo in ('Bancário', 'Cheque', 'Dinheiro', "
                               "'Pagamento escritural') order by descdoc"));
    consulta(qryContaDestino, empresa,
             QStringLiteral("select NOMEBANCO, CODCONTA, NUMBANCO from CONTA where INATIVA is null or INATIVA = 'N' order by NOMEBANCO"));
    // The condition for active accounts goes in and comes back combined with the operator's
    // restriction. The resulting list of codes is also kept, because ConferirContaDoOperador
    // applies it again on saving to accounts that did not come from the lookup.
    TListaRestricao restricao;
    TRestricaoSQL contas{QStringLiteral("INATIVA is null or INATIVA = 'N'"), {}};
    if (ModuloDados) {
        contas = MontarRestricaoOperador(restricao, contas.Condicao, QStringLiteral("CODCONTA"), troConta);
        contasRestritas_ = restricao.Restrita;
        contasLiberadas_ = restricao.Codigos;
    }
    consulta(qryContas, empresa, QStringLiteral("select NOMEBANCO, CODCONTA from CONTA where %1 order by NOMEBANCO").arg(contas.Condicao));
    PassarParametrosDaRestricao(qryContas, contas);
    consulta(qryEstaCancelado, empresa,
             QStringLiteral("select Numdoc from DIACAN where CODCONTA = :CODCONTA and CODDOC = :CODDOC and NUMDOC = :NUMDOC"));
    // Finds what the entry settled: payables, receivables and their instalments. Any row means
    // that the journal entry belongs to those documents, which TemVinculos uses, and the first row
    // supplies the text that refuses a deletion.
    consulta(VerificaOrigem, empresa, QStringLiteral(
        "select 'conta a pagar' as Origem, tipo, numint from DOCPAG where numlanbco = :NUMLAN\n"
        "union all select 'conta a receber', tipo, numint from DOCREC where numlanbco = :NUMLAN\n"
        "union all select 'parcela de conta a Pagar', d.tipo, d.numint from DOCPAGVC v inner join DOCPAG d on d.numint = v.numint where v.numlanbco = :NUMLAN\n"
        "union all select 'parcela de conta a Receber', d.tipo, d.numint from DOCRECVC v inner join DOCREC d on d.numint = v.numint where v.numlanbco = :NUMLAN"));

    TabelaEdicao.setConnection(empresa);
    TabelaEdicao.setSql(QStringList{QStringLiteral("select * from DIARIO"), QStringLiteral("where NUMLAN=:CHAVE")});

    // The details, applied after the entry with its number in their link column.
    for (db::Dataset *d : {&qryCategorias, &qryTransferencia}) {
        d->setConnection(empresa);
        d->setTag(0);
        // Changes to the details wait in memory until they are applied, which is why methods here
        // can add and remove rows before the entry itself is written.
        d->setLockType(db::LockType::BatchOptimistic);
        d->setMasterSource(&dtsTabelaEdicao);
        d->beforeOpen.set([this](db::Dataset &x) { DoBeforeOpen(x); });
        d->afterOpen.set([this](db::Dataset &x) { DoAfterOpen(x); });
    }
    qryCategorias.setSql(QStringLiteral("select NUMLAN, CONTAEV, VALEVE, id from DIAEVENT where NUMLAN=:NUMLAN order by id"));
    // The destination of a transfer is another row of DIARIO, found by its numlanori holding the
    // number of this entry. An ordinary entry has no such row, so this dataset is empty for it.
    qryTransferencia.setSql(QStringLiteral("select numlan, numlanori, codconta, coddoc, numdoc, datalan, d_c, valor, historico, "
                                           "ticado, transf from DIARIO where numlanori=:NUMLAN"));
    AdicionarComponente(dtsCategorias);
    AdicionarComponente(qryCategorias);
    AdicionarComponente(dtsTransferencia);
    AdicionarComponente(qryTransferencia);

    // The extra cheque fields are shown only when the parameter holds "S". An empty table or a
    // failing query counts as no, so a database without this parameter can still open the window.
    if (ModuloDados) {
        db::Dataset parfn;
        parfn.setConnection(&ModuloDados->EmpresaAdm);
        parfn.setSql(QStringLiteral("select CMPEXTCHQ from PARFN"));
        try {
            parfn.open();
            CamposDeCheque = !parfn.isEmpty() && parfn.field(0).asString().trimmed().toUpper() == u"S";
        } catch (const std::exception &) {
            CamposDeCheque = false;
        }
    }

    // "S" turns the posting on, "O" also makes it obligatory, and any other content turns it off.
    // The value is made upper case here because the later tests compare against capitals.
    Contabilizacao = ParametroDaEmpresa("CtbIntegradaFin").toUpper();
    UsarSCP = ParametroDaEmpresa("UsarSCPNaCtb").toUpper() == u"S";
    UsarCentroDeCusto = ParametroDaEmpresa("UsarCentroDeCustoNaCtb").toUpper() == u"S";

    // -- page "Principal"
    auto *campos = new QFormLayout;
    edtNumlan = new TDBChave(this);
    edtNumlan->setObjectName(QStringLiteral("edtNumlan"));
    edtNumlan->DefinirDataSource(&dtsTabelaEdicao);
    edtNumlan->SearchField = QStringLiteral("NUMLAN");
    edtNumlan->ModoNumeracao = TModoNumeracao::mnAutoInc;
    edtNumlan->setMaximumWidth(90);
    // The defaults for a new entry are filled when the operator leaves the number box, not when
    // the insert begins.
    edtNumlan->OnExit.set([this](QObject *) { NumeroDeixado(); });
    campos->addRow(QStringLiteral("Número"), edtNumlan);

    edtData = new TDBDataHora(this);
    edtData->setObjectName(QStringLiteral("edtData"));
    edtData->DefinirDataSource(&dtsTabelaEdicao);
    edtData->DefinirDataField(QStringLiteral("DATALAN"));
    campos->addRow(QStringLiteral("Data"), edtData);

    cbxMovimento = new TwwDBComboBox(this);
    cbxMovimento->setObjectName(QStringLiteral("cbxMovimento"));
    cbxMovimento->DefinirDataSource(&dtsTabelaEdicao);
    cbxMovimento->DefinirDataField(QStringLiteral("D_C"));
    QStringList movimentos = ItensDoDicionario(QStringLiteral("DIARIO"), QStringLiteral("D_C"));
    // Used when the dictionary holds no list for D_C, so the movement can still be chosen.
    if (movimentos.isEmpty())
        movimentos = {QString::fromUtf8("Entrada\tE"), QString::fromUtf8("Saída\tS")};
    cbxMovimento->DefinirItens(movimentos);
    campos->addRow(QStringLiteral("Movimento"), cbxMovimento);

    edtValor = Caixa(this, "edtValor", &dtsTabelaEdicao, "VALOR");
    campos->addRow(QStringLiteral("Valor"), edtValor);

    edtConta = Caixa(this, "edtConta", &dtsTabelaEdicao, "CODCONTA");
    edtConta->setMaximumWidth(70);
    cbxConta = Pesquisa(this, "cbxConta", &dtsTabelaEdicao, "CODCONTA", &qryContas, "CODCONTA",
                        {QStringLiteral("NOMEBANCO\t35\tNome"), QStringLiteral("CODCONTA\t8\tCódigo")});
    // The number box and the lookup edit the same column; linking them joins the two ways of
    // entering the account.
    edtConta->DefinirLinkCombo(cbxConta);
    auto *conta = new QHBoxLayout;
    conta->addWidget(edtConta);
    conta->addWidget(cbxConta, 1);
    campos->addRow(QStringLiteral("Conta Corrente"), conta);

    chkTransferencia = new QCheckBox(QStringLiteral("&Transferência para"), this);
    chkTransferencia->setObjectName(QStringLiteral("chkTransferencia"));
    connect(chkTransferencia, &QCheckBox::clicked, this, [this] { TransferenciaClicada(); });
    campos->addRow(QString(), chkTransferencia);
    gbxTransferencia = new QGroupBox(this);
    gbxTransferencia->setObjectName(QStringLiteral("gbxTransferencia"));
    auto *destino = new QFormLayout(gbxTransferencia);
    edtContaDestino = Caixa(gbxTransferencia, "edtContaDestino", &dtsTransferencia, "codconta");
    cbxContaDestino = Pesquisa(gbxTransferencia, "cbxContaDestino", &dtsTransferencia, "codconta", &qryContaDestino, "CODCONTA",
                               {QStringLiteral("NOMEBANCO\t35\tNome"), QStringLiteral("CODCONTA\t8\tCódigo")});
    edtContaDestino->DefinirLinkCombo(cbxContaDestino);
    auto *contaDestino = new QHBoxLayout;
    contaDestino->addWidget(edtContaDestino);
    contaDestino->addWidget(cbxContaDestino, 1);
    destino->addRow(QStringLiteral("Conta Corrente"), contaDestino);
    edtCoddocDestino = Caixa(gbxTransferencia, "edtCoddocDestino", &dtsTransferencia, "coddoc");
    destino->addRow(QStringLiteral("Código"), edtCoddocDestino);
    edtNumdocDestino = Caixa(gbxTransferencia, "edtNumdocDestino", &dtsTransferencia, "numdoc");
    destino->addRow(QStringLiteral("Número"), edtNumdocDestino);
    gbxTransferencia->setEnabled(false);
    campos->addRow(gbxTransferencia);

    lblFavorecido = new QLabel(QStringLiteral("Favorecido"), this);
    edtFavorecido = Caixa(this, "edtFavorecido", &dtsTabelaEdicao, "FAVORECIDO");
    campos->addRow(lblFavorecido, edtFavorecido);

    gbxDocumento = new QGroupBox(QStringLiteral("Débito em"), this);
    gbxDocumento->setObjectName(QStringLiteral("gbxDocumento"));
    auto *documento = new QFormLayout(gbxDocumento);
    edtCoddoc = Caixa(gbxDocumento, "edtCoddoc", &dtsTabelaEdicao, "CODDOC");
    edtCoddoc->setMaximumWidth(60);
    cbxCoddoc = Pesquisa(gbxDocumento, "cbxCoddoc", &dtsTabelaEdicao, "CODDOC", &qryDocumentoBancario, "coddoc",
                         {QStringLiteral("descdoc\t30\tDescrição"), QStringLiteral("coddoc\t5\tCódigo"), QStringLiteral("tipo\t15\tTipo")});
    edtCoddoc->DefinirLinkCombo(cbxCoddoc);
    auto *codigo = new QHBoxLayout;
    codigo->addWidget(edtCoddoc);
    codigo->addWidget(cbxCoddoc, 1);
    documento->addRow(QStringLiteral("Código"), codigo);
    edtNumdoc = Caixa(gbxDocumento, "edtNumdoc", &dtsTabelaEdicao, "NUMDOC");
    documento->addRow(QStringLiteral("Número"), edtNumdoc);
    // The three cheque boxes are created in any case, so their pointers are usable everywhere.
    // When the parameter is off they are hidden and not placed in the form.
    edtChcomp = Caixa(gbxDocumento, "edtChcomp", &dtsTabelaEdicao, "CHCOMP");
    edtChbanco = Caixa(gbxDocumento, "edtChbanco", &dtsTabelaEdicao, "CHBANCO");
    edtChagencia = Caixa(gbxDocumento, "edtChagencia", &dtsTabelaEdicao, "CHAGENCIA");
    if (CamposDeCheque) {
        documento->addRow(QStringLiteral("Compensação"), edtChcomp);
        documento->addRow(QStringLiteral("Banco"), edtChbanco);
        documento->addRow(QStringLiteral("Agência"), edtChagencia);
    } else {
        for (QWidget *w : {static_cast<QWidget *>(edtChcomp), static_cast<QWidget *>(edtChbanco), static_cast<QWidget *>(edtChagencia)})
            w->hide();
    }
    campos->addRow(gbxDocumento);

    grdCategorias = new TGradeEdicao(this);
    grdCategorias->setObjectName(QStringLiteral("grdCategorias"));
    grdCategorias->setDataSource(&dtsCategorias);
    grdCategorias->setSelected({QStringLiteral("CONTAEV\t12\tConta"), QStringLiteral("VALEVE\t12\tValor")});
    campos->addRow(QStringLiteral("Categorias"), grdCategorias);

    edtHistorico = Caixa(this, "edtHistorico", &dtsTabelaEdicao, "HISTORICO");
    campos->addRow(QStringLiteral("Histórico"), edtHistorico);

    edtDataPgto = new TDBDataHora(this);
    edtDataPgto->setObjectName(QStringLiteral("edtDataPgto"));
    edtDataPgto->DefinirDataSource(&dtsTabelaEdicao);
    edtDataPgto->DefinirDataField(QStringLiteral("DATAPGTO"));
    // These boxes likewise exist in both modes, and only the maintenance window gives them rows in
    // the form.
    edtAgrupamento = Caixa(this, "edtAgrupamento", &dtsTabelaEdicao, "NUMCHQ");
    edtTicado = Caixa(this, "edtTicado", &dtsTabelaEdicao, "TICADO");
    if (manutencao) {
        campos->addRow(QStringLiteral("Data pgto"), edtDataPgto);
        campos->addRow(QStringLiteral("Agrupamento"), edtAgrupamento);
        campos->addRow(QStringLiteral("Conciliado"), edtTicado);
    } else {
        for (QWidget *w : {static_cast<QWidget *>(edtDataPgto), static_cast<QWidget *>(edtAgrupamento), static_cast<QWidget *>(edtTicado)})
            w->hide();
        btnExcluir->hide();
    }
    pgcPaginas = new QTabWidget(this);
    pgcPaginas->setObjectName(QStringLiteral("pgcPaginas"));
    auto *principal = new QWidget(pgcPaginas);
    principal->setObjectName(QStringLiteral("tbsPrincipal"));
    auto *lPrincipal = new QVBoxLayout(principal);
    lPrincipal->addLayout(campos);
    lPrincipal->addStretch();
    pgcPaginas->addTab(principal, QStringLiteral("Principal"));

    tbsContabilizacao = new QWidget(pgcPaginas);
    tbsContabilizacao->setObjectName(QStringLiteral("tbsContabilizacao"));
    auto *lContabil = new QVBoxLayout(tbsContabilizacao);
    lnkRecalcular = new QPushButton(QString::fromUtf8("Recalcular lançamentos"), tbsContabilizacao);
    lnkRecalcular->setObjectName(QStringLiteral("lnkRecalcular"));
    lnkRecalcular->setFlat(true);
    connect(lnkRecalcular, &QPushButton::clicked, this, [this] { RefazerLctos(); });
    lContabil->addWidget(lnkRecalcular, 0, Qt::AlignLeft);
    lblVinculos = new QLabel(tbsContabilizacao);
    lblVinculos->setObjectName(QStringLiteral("lblVinculos"));
    lblVinculos->setWordWrap(true);
    lblVinculos->hide();
    lContabil->addWidget(lblVinculos);
    // Both grids come from this one function, so the methods that read or fill them can take
    // either. Cells are typed in directly, and the code columns get their list from the delegate.
    auto grade = [this](const char *nome) {
        auto *g = new QTableWidget(0, kGcColunas, tbsContabilizacao);
        g->setObjectName(QString::fromLatin1(nome));
        g->setHorizontalHeaderLabels({QStringLiteral("Conta"), QString::fromUtf8("Descrição"), QStringLiteral("Centro de custo"),
                                      QString::fromUtf8("Descrição"), QStringLiteral("D/C"), QStringLiteral("Valor"), QString::fromUtf8("Histórico"),
                                      QString::fromUtf8("Observações")});
        // without cost centres in the accounting, their two columns are not there
        g->setColumnHidden(kGcCentro, !UsarCentroDeCusto);
        g->setColumnHidden(kGcDescricaoCentro, !UsarCentroDeCusto);
        g->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
        g->horizontalHeader()->setStretchLastSection(true);
        g->setItemDelegate(new TDelegadoDosCodigos(g));
        // Qt emits itemChanged for cells set by the program too, so mostrando_ separates loading
        // from typing. Setting the description cell would raise the signal again; doing it under
        // the flag keeps that second call from being taken for an edit.
        connect(g, &QTableWidget::itemChanged, this, [this, g](QTableWidgetItem *item) {
            // a new code shows its description
            if (!mostrando_ && item && (item->column() == kGcConta || item->column() == kGcCentro)) {
                TValorTemporario mostrando(mostrando_, true);
                g->setItem(item->row(), item->column() + 1, CelulaSoLeitura(DescricaoNaGradeContabil(item->column(), item->text())));
            }
            LinhaDaGradeAlterada();
        });
        // Insert adds a line, Ctrl+Delete removes the current one
        g->installEventFilter(new TTeclasDaGradeContabil(g, [this, g](QKeyEvent *k) {
            // The modifiers must match exactly: Shift+Insert or a plain Delete is passed on to the
            // grid.
            if (k->key() == Qt::Key_Insert && k->modifiers() == Qt::NoModifier) {
                IncluirLinha(g);
                return true;
            }
            if (k->key() == Qt::Key_Delete && k->modifiers() == Qt::ControlModifier) {
                ExcluirLinha(g);
                return true;
            }
            return false;
        }));
        return g;
    };
    grdLancamentos = grade("grdLancamentos");
    lContabil->addWidget(grdLancamentos, 1);
    lblDestino = new QLabel(QString::fromUtf8("Destino da Transferência"), tbsContabilizacao);
    lblDestino->hide();
    lContabil->addWidget(lblDestino);
    grdLancamentosDestino = grade("grdLancamentosDestino");
    grdLancamentosDestino->hide();
    lContabil->addWidget(grdLancamentosDestino, 1);
    pgcPaginas->addTab(tbsContabilizacao, QString::fromUtf8("Contabilização"));
    // without the posting of the finance the page has nothing to show
    pgcPaginas->setTabVisible(1, Contabilizacao == u"S" || Contabilizacao == u"O");
    // Connected after both pages are added, because a tab widget already reports a current page
    // when it receives its first one, and PaginaAtivada reads grids that have to exist.
    connect(pgcPaginas, &QTabWidget::currentChanged, this, [this](int i) { PaginaAtivada(i); });
    AreaCliente()->addWidget(pgcPaginas, 1);
    resize(560, 620);

    // Brings the controls in line with the row just loaded. The box comes first, then
    // MovimentoAlterado, which may untick it for an entry that is not a debit, and then the group
    // that follows the box. The flags are cleared before the lines are shown, so nothing counts as
    // edited yet.
    TabelaEdicao.afterOpen.set([this](db::Dataset &d) {
        DoAfterOpen(d);
        for (const char *c : {"CODDOC"})
            if (db::Field *f = d.findField(QString::fromLatin1(c)); f && f->isStringType())
                f->setEditMask(QStringLiteral(">aaa"));
        // the box follows the row shown, never the other way round while loading
        {
            TValorTemporario ajuste(ajustando_, true);
            chkTransferencia->setChecked(Texto(d, "TRANSF").trimmed().toUpper() == u"S");
        }
        MovimentoAlterado();
        gbxTransferencia->setEnabled(chkTransferencia->isChecked());
        refazer_ = false;
        editadas_ = false;
        MostrarContabilizacao();
    });
    // The values just stored become the defaults for the next new entry. Clearing the flags does
    // not affect the writing of lines, since GravarLancamentos looks at montado_ and the built
    // lists.
    TabelaEdicao.afterPost.set([this](db::Dataset &) {
        GuardarUltimosValores();
        refazer_ = false;
        editadas_ = false;
    });
    // a new entry: the page shows nothing until it is looked at or the entry is saved
    TabelaEdicao.afterInsert.chain([this](db::Dataset &) {
        refazer_ = false;
        editadas_ = false;
        preparado_ = false;
        if (lblVinculos) {
            lblVinculos->hide();
            lnkRecalcular->show();
            grdLancamentos->show();
            MostrarLinhas({}, {});
        }
    });
    // Reacts to a change of one named field; notifications without a field, and those caused by
    // the program under ajustando_, are passed over.
    dtsTabelaEdicao.onDataChange.chain([this](db::DataSource &, db::Field *campo) {
        if (!campo || ajustando_)
            return;
        const QString nome = campo->fieldName().toUpper();
        // The categories are brought to the new value first and the edited lines after them. Each
        // runs in its own guarded call, so a failure in one does not keep the other from running.
        if (nome == u"VALOR") {
            ExecutarProtegido(this, QStringLiteral("TEdicaoLancamentoBancario::RedistribuirClassificacao"),
                              [this] { RedistribuirClassificacao(); });
            // the operator's lines follow the new value, each side in proportion
            if (editadas_)
                ExecutarProtegido(this, QStringLiteral("TEdicaoLancamentoBancario::AjustarValorTotal"), [this] {
                    // The lines are read back from the grid rather than from the last ones built,
                    // so what the operator typed is what gets scaled. A cell that cannot be read
                    // throws before anything is shown again.
                    const double total = Numero(TabelaEdicao, "VALOR");
                    std::vector<TLinhaContabil> linhas = LinhasDaGrade(grdLancamentos, exibidas_);
                    std::vector<TLinhaContabil> destino = LinhasDaGrade(grdLancamentosDestino, exibidasDestino_);
                    AjustarLinhasAoValorDoLancamento(linhas, total);
                    AjustarLinhasAoValorDoLancamento(destino, total);
                    MostrarLinhas(linhas, destino);
                });
        }
        else if (nome == u"D_C")
            MovimentoAlterado();
        else if (nome == u"FAVORECIDO")
            ExecutarProtegido(this, QStringLiteral("TEdicaoLancamentoBancario::TabelaEdicaoFAVORECIDOChange"),
                              [this] { FavorecidoAlterado(); });
        else if (nome == u"TRANSF" && campo->asString().trimmed().toUpper() == u"S") {
            // A transfer always leaves the account, so the direction is forced to "S" for Saída.
            // The flag stops that write from coming back through this same handler.
            TValorTemporario ajuste(ajustando_, true);
            TabelaEdicao.fieldByName(QStringLiteral("D_C")).setValue(QStringLiteral("S"));
            chkTransferencia->setChecked(true);
            gbxTransferencia->setEnabled(true);
        }
    });

    // Without a connection the lists stay closed and the window is still built.
    for (db::Dataset *d : {&qryDocumentoBancario, &qryContaDestino, &qryContas})
        if (d->connection())
            d->open();
    CarregarControlesDados(this);
    TabelaEdicao.open();
    // The details are opened after the entry because their :NUMLAN comes from its current row.
    if (empresa) {
        qryCategorias.open();
        qryTransferencia.open();
    }
    Inicializar();
    edtNumlan->setFocus();
}

// The tick box, not the TRANSF column, is the truth until the save writes the column from it.
bool TEdicaoLancamentoBancario::TransferenciaMarcada() const
{
    return chkTransferencia->isChecked();
}

// Ticking a box from code does not emit Qt's clicked signal, so the handler is called by hand to
// give the same effect as the operator's click.
void TEdicaoLancamentoBancario::DefinirTransferencia(bool marcada)
{
    chkTransferencia->setChecked(marcada);
    TransferenciaClicada();
}

// Only a debit can start a transfer. A credit unticks and locks the box and closes the destination
// group; the captions also change, as the same columns then hold where the money came from.
void TEdicaoLancamentoBancario::MovimentoAlterado()
{
    if (!TabelaEdicao.isActive())
        return;
    if (EhLancamentoDeDebito(Texto(TabelaEdicao, "D_C"))) {
        chkTransferencia->setEnabled(true);
        if (Texto(TabelaEdicao, "TRANSF").trimmed().toUpper() != u"S" && !chkTransferencia->isChecked())
            chkTransferencia->setChecked(false);
        lblFavorecido->setText(QStringLiteral("Favorecido"));
        gbxDocumento->setTitle(QStringLiteral("Débito em"));
    } else {
        chkTransferencia->setChecked(false);
        chkTransferencia->setEnabled(false);
        gbxTransferencia->setEnabled(false);
        lblFavorecido->setText(QStringLiteral("Cadastro"));
        gbxDocumento->setTitle(QStringLiteral("Crédito em"));
    }
}

// Runs for the operator's click and for DefinirTransferencia. Under ajustando_ it does nothing.
void TEdicaoLancamentoBancario::TransferenciaClicada()
{
    if (ajustando_)
        return;
    const bool marcada = chkTransferencia->isChecked();
    // A new transfer without a payee takes the company's own name, cut to 45 characters. This
    // happens before ajustando_ is raised, so the payee handler still runs and may suggest a
    // category.
    if (marcada && TabelaEdicao.state() == db::DatasetState::Insert && Valor(TabelaEdicao, "FAVORECIDO").isNull() && ModuloDados)
        if (const db::Field *razao = ModuloDados->ParametrosEmpresa.findField(QStringLiteral("RAZAO_SOC")))
            TabelaEdicao.fieldByName(QStringLiteral("FAVORECIDO")).setValue(razao->asString().left(45));
    gbxTransferencia->setEnabled(marcada);
    // The "S" in D_C means Saída, unlike the "S" in TRANSF, which means yes. The write is done
    // under the flag so that it does not start the direction handler.
    if (marcada) {
        TValorTemporario ajuste(ajustando_, true);
        Editar(TabelaEdicao);
        TabelaEdicao.fieldByName(QStringLiteral("D_C")).setValue(QStringLiteral("S"));
    }
    ControleAlterado();
}

// TRANSF still being null marks a new entry that has not had its defaults. Setting it to "N" is
// therefore the first step, and leaving the number box a second time does not overwrite what the
// operator has typed since.
void TEdicaoLancamentoBancario::NumeroDeixado()
{
    if (TabelaEdicao.state() != db::DatasetState::Insert || !Valor(TabelaEdicao, "TRANSF").isNull())
        return;
    TValorTemporario ajuste(ajustando_, true);
    TabelaEdicao.fieldByName(QStringLiteral("TRANSF")).setValue(QStringLiteral("N"));
    const std::pair<const char *, QVariant *> padroes[] = {
        {"D_C", &ultimos_.Movimento}, {"CODCONTA", &ultimos_.Conta}, {"CODDOC", &ultimos_.Documento}, {"DATALAN", &ultimos_.Data}};
    // Values not yet remembered are skipped, as on the first entry after the window opens, when
    // nothing has been saved.
    for (const auto &[campo, valor] : padroes)
        if (!valor->isNull() && !valor->toString().isEmpty())
            TabelaEdicao.fieldByName(QString::fromLatin1(campo)).setValue(*valor);
    for (const char *campo : {"TRANSF", "D_C", "CODCONTA", "CODDOC", "DATALAN"})
        GuardarValorPadrao(TabelaEdicao.fieldByName(QString::fromLatin1(campo)));
    // The direction was set under ajustando_, so its handler did not run; the call is made here to
    // adjust captions and the transfer box.
    MovimentoAlterado();
}

// Called after each post. The values stay in the window, so they are gone when it closes.
void TEdicaoLancamentoBancario::GuardarUltimosValores()
{
    ultimos_.Conta = Valor(TabelaEdicao, "CODCONTA");
    ultimos_.Documento = Valor(TabelaEdicao, "CODDOC");
    ultimos_.Data = Valor(TabelaEdicao, "DATALAN");
    ultimos_.Movimento = Valor(TabelaEdicao, "D_C");
}

// Works in two passes over the rows: the first collects the values, the free function of the same
// name computes the new ones, and the second writes them. The leading :: is needed, since without
// it the name would mean this method.
void TEdicaoLancamentoBancario::RedistribuirClassificacao()
{
    if (!qryCategorias.isActive() || qryCategorias.isEmpty())
        return;
    // A row still being typed is posted first; otherwise its value would be missing from the sum.
    if (qryCategorias.state() != db::DatasetState::Browse)
        qryCategorias.post();
    std::vector<double> valores;
    for (qryCategorias.first(); !qryCategorias.eof(); qryCategorias.next())
        valores.push_back(Numero(qryCategorias, "VALEVE"));
    const std::vector<double> novas = ::RedistribuirClassificacao(valores, Numero(TabelaEdicao, "VALOR"));
    // Equal results leave the rows untouched, so a value that changes nothing does not mark the
    // categories as modified.
    if (novas == valores)
        return;
    size_t i = 0;
    // Values are matched to rows by position alone, which holds because both passes walk the same
    // dataset in the same order.
    for (qryCategorias.first(); !qryCategorias.eof() && i < novas.size(); qryCategorias.next()) {
        qryCategorias.edit();
        qryCategorias.fieldByName(QStringLiteral("VALEVE")).setValue(novas[i++]);
        qryCategorias.post();
    }
}

// Suggests the category registered for the payee. Categories already present are kept while their
// grid is enabled; with the grid disabled they are replaced by the payee's.
void TEdicaoLancamentoBancario::FavorecidoAlterado()
{
    if (!qryCategorias.isActive() || !ModuloDados)
        return;
    if (!qryCategorias.isEmpty() && grdCategorias->isEnabled())
        return;
    const QString nome = Texto(TabelaEdicao, "FAVORECIDO");
    if (nome.trimmed().isEmpty())
        return;
    db::Dataset pessoa;
    pessoa.setConnection(&ModuloDados->Geral);
    pessoa.setSql(QStringLiteral("select Contaev from CADASTRO where NOMECAD = :N and coalesce(Inativo, 'N') = 'N'"));
    pessoa.paramByName(QStringLiteral("N")).setValue(nome);
    pessoa.open();
    const QString categoria = pessoa.isEmpty() ? QString() : pessoa.field(0).asString().trimmed();
    // A payee who is unknown, inactive or without a category leaves the existing rows as they are;
    // the deletion below starts only once there is something to put in their place.
    if (categoria.isEmpty())
        return;
    if (qryCategorias.state() != db::DatasetState::Browse)
        qryCategorias.cancel();
    // Each removal changes which row is first, so the loop goes back to the start until none is
    // left.
    while (!qryCategorias.isEmpty()) {
        qryCategorias.first();
        qryCategorias.remove();
    }
    qryCategorias.append();
    qryCategorias.fieldByName(QStringLiteral("CONTAEV")).setValue(categoria);
    const double valor = Numero(TabelaEdicao, "VALOR");
    // Before the amount is typed the category is added without a value, instead of with a zero.
    if (valor > ToleranciaValor)
        qryCategorias.fieldByName(QStringLiteral("VALEVE")).setValue(valor);
    qryCategorias.post();
}

// An entry without categories passes. Otherwise the row being typed is posted so that it counts,
// and a total that does not agree with the entry stops the save with an exception.
void TEdicaoLancamentoBancario::ConferirTotalDasCategorias()
{
    if (!qryCategorias.isActive() || qryCategorias.isEmpty())
        return;
    if (qryCategorias.state() != db::DatasetState::Browse)
        qryCategorias.post();
    std::vector<double> valores;
    qryCategorias.first();
    while (!qryCategorias.eof()) {
        valores.push_back(Numero(qryCategorias, "VALEVE"));
        qryCategorias.next();
    }
    if (!CategoriasConferem(valores, Numero(TabelaEdicao, "VALOR")))
        throw EErro(QStringLiteral("O total do valor distribuído pelas categorias não bate com o total do documento"));
}

// Makes the destination row mirror the entry: it is created if there is none, or else opened for
// change. The destination account itself is not set here; AntesDeGravarRegistro checks it right
// after this call.
void TEdicaoLancamentoBancario::PrepararDestino()
{
    if (!qryTransferencia.isActive())
        qryTransferencia.open();
    if (qryTransferencia.isEmpty())
        qryTransferencia.append();
    else
        Editar(qryTransferencia);
    // the destination side always takes the money in
    qryTransferencia.fieldByName(QStringLiteral("d_c")).setValue(QStringLiteral("E"));
    // Once the destination is reconciled, its date and value are fixed: a difference is refused,
    // and nothing is copied over it. While it is not reconciled, date, value and history are
    // simply overwritten from the origin.
    if (Texto(qryTransferencia, "ticado").trimmed().toUpper() == u"S") {
        if (Valor(qryTransferencia, "datalan").toDateTime() != Valor(TabelaEdicao, "DATALAN").toDateTime())
            throw EErro(QString::fromUtf8("Contra-partida da trânsferência já está conciliada, data não pode ser alterada"));
        if (!ValoresIguais(Numero(qryTransferencia, "valor"), Numero(TabelaEdicao, "VALOR")))
            throw EErro(QString::fromUtf8("Contra-partida da trânsferência já está conciliada, valor não pode ser alterado"));
    } else {
        qryTransferencia.fieldByName(QStringLiteral("datalan")).setValue(Valor(TabelaEdicao, "DATALAN"));
        qryTransferencia.fieldByName(QStringLiteral("valor")).setValue(Valor(TabelaEdicao, "VALOR"));
        qryTransferencia.fieldByName(QStringLiteral("historico")).setValue(Valor(TabelaEdicao, "HISTORICO"));
    }
    // The destination carries "N" because only the originating side is marked as the transfer; the
    // link between them is numlanori.
    qryTransferencia.fieldByName(QStringLiteral("transf")).setValue(QStringLiteral("N"));
}

// The lookup offers only the operator's accounts; a number typed or set in code is held to them too.
void TEdicaoLancamentoBancario::ConferirContaDoOperador()
{
    // For an operator without restrictions no list is consulted. Otherwise the account must be in
    // the list by its trimmed text, so an account left blank is refused unless the list holds a
    // blank.
    if (!contasRestritas_)
        return;
    const QString conta = Texto(TabelaEdicao, "CODCONTA").trimmed();
    if (!contasLiberadas_.contains(conta))
        throw EErro(QString::fromUtf8("Conta corrente %1 não está liberada para o operador").arg(conta));
}

// Gate of every save: each rule that fails throws, which keeps the entry from being written. The
// checks on the entry come first, then the journal lines are built, then the destination is
// prepared and TRANSF is written from the tick box. The journal lines are only built here;
// AposGravarRegistro writes them.
void TEdicaoLancamentoBancario::AntesDeGravarRegistro()
{
    ConferirContaDoOperador();
    // a reconciled entry agrees with the bank's statement: its date, value, direction and
    // account stay as they were reconciled
    if (TabelaEdicao.state() == db::DatasetState::Edit && Valor(TabelaEdicao, "NUMLAN").toInt() > 0) {
        // The comparison needs the row as it is stored, because the dataset already holds the
        // operator's changes, possibly including TICADO itself.
        db::Dataset gravado;
        gravado.setConnection(TabelaEdicao.connection());
        gravado.setSql(QStringLiteral("select DATALAN, VALOR, D_C, CODCONTA, TICADO from DIARIO where NUMLAN = :N"));
        gravado.paramByName(QStringLiteral("N")).setValue(Valor(TabelaEdicao, "NUMLAN"));
        gravado.open();
        if (!gravado.isEmpty() && Texto(gravado, "TICADO").trimmed().toUpper() == u"S") {
            // Directions are compared by whether they are debits, not by their letters, and values
            // with ValoresIguais instead of exact equality. Other columns, such as the history,
            // may still change on a reconciled entry.
            const bool mudou = Valor(gravado, "DATALAN").toDateTime() != Valor(TabelaEdicao, "DATALAN").toDateTime()
                               || !ValoresIguais(Numero(gravado, "VALOR"), Numero(TabelaEdicao, "VALOR"))
                               || EhLancamentoDeDebito(Texto(gravado, "D_C")) != EhLancamentoDeDebito(Texto(TabelaEdicao, "D_C"))
                               || Valor(gravado, "CODCONTA").toInt() != Valor(TabelaEdicao, "CODCONTA").toInt();
            if (mudou)
                throw EErro(QString::fromUtf8("Lançamento bancário nº %1 está conciliado: data, valor, movimento e conta não podem ser alterados")
                                .arg(Texto(TabelaEdicao, "NUMLAN")));
        }
    }
    // An existing destination row is changed through its origin, whose number the message gives. A
    // row being inserted is exempt.
    const int origem = Valor(TabelaEdicao, "NUMLANORI").toInt();
    if (origem > 0 && TabelaEdicao.state() != db::DatasetState::Insert) {
        btnAplicar->setEnabled(false);
        throw EErro(kDestinoMensagem + QString::number(origem));
    }
    // A cancelled cheque is recognised by account, document code and number together. The query is
    // closed before the exception is thrown, so no result stays open behind it.
    qryEstaCancelado.close();
    qryEstaCancelado.paramByName(QStringLiteral("CODCONTA")).setValue(Valor(TabelaEdicao, "CODCONTA"));
    qryEstaCancelado.paramByName(QStringLiteral("CODDOC")).setValue(Valor(TabelaEdicao, "CODDOC"));
    qryEstaCancelado.paramByName(QStringLiteral("NUMDOC")).setValue(Valor(TabelaEdicao, "NUMDOC"));
    qryEstaCancelado.open();
    const bool cancelado = !qryEstaCancelado.isEmpty();
    qryEstaCancelado.close();
    if (cancelado)
        throw EErro(QStringLiteral("O documento usado neste lançamento está registrado como cheque cancelado"));
    const bool transferencia = TransferenciaMarcada();
    if (transferencia) {
        if (!EhLancamentoDeDebito(Texto(TabelaEdicao, "D_C")))
            throw EErro(QString::fromUtf8("Para realizar uma transferência bancária o movimento deve ser de Saída"));
        // A destination not chosen yet passes this early test; it is asked for after
        // PrepararDestino has made sure that the row exists.
        const QVariant destino = qryTransferencia.isActive() && !qryTransferencia.isEmpty() ? Valor(qryTransferencia, "codconta") : QVariant();
        if (!destino.isNull() && destino.toInt() == Valor(TabelaEdicao, "CODCONTA").toInt())
            throw EErro(QStringLiteral("Em uma transferência as contas origem e destino não pode ser iguais"));
    } else if (qryTransferencia.isActive() && !qryTransferencia.isEmpty() && Valor(qryTransferencia, "numlanori").toInt() > 0) {
        // an unticked transfer loses its destination with the save
        if (Texto(qryTransferencia, "ticado").trimmed().toUpper() == u"S")
            throw EErro(QString::fromUtf8("Contra-partida da trânsferência já está conciliada e não pode ser excluída"));
        // Pending typing in the destination is dropped before the row is removed. A destination
        // that is already reconciled has been refused just above.
        qryTransferencia.cancel();
        qryTransferencia.remove();
    }
    ConferirTotalDasCategorias();
    // Recorded before the post, since afterwards the dataset is no longer in insert.
    // MontarLancamentos on the next line and GravarDocumentosDoCaixa after the save both depend on
    // it.
    novo_ = TabelaEdicao.state() == db::DatasetState::Insert;
    MontarLancamentos();
    if (transferencia) {
        PrepararDestino();
        if (Valor(qryTransferencia, "codconta").isNull())
            throw EErro(QStringLiteral("Informe a conta corrente de destino da transferência"));
        if (Valor(qryTransferencia, "codconta").toInt() == Valor(TabelaEdicao, "CODCONTA").toInt())
            throw EErro(QStringLiteral("Em uma transferência as contas origem e destino não pode ser iguais"));
    } else if (qryTransferencia.isActive() && qryTransferencia.state() != db::DatasetState::Browse) {
        qryTransferencia.cancel();
    }
    {
        // From here on the TRANSF column agrees with the tick box, and the methods that run after
        // the save read the column. The flag keeps these writes from reaching the change handlers.
        TValorTemporario ajuste(ajustando_, true);
        Editar(TabelaEdicao);
        TabelaEdicao.fieldByName(QStringLiteral("TRANSF")).setValue(transferencia ? QStringLiteral("S") : QStringLiteral("N"));
        if (transferencia)
            TabelaEdicao.fieldByName(QStringLiteral("D_C")).setValue(QStringLiteral("S"));
    }
    // What the closing check returns is kept for AposGravarRegistro, which passes it on when it
    // registers the entry. It is cleared first so that an earlier save leaves nothing behind.
    autorizador_.clear();
    if (Contabilizacao == u"S" || Contabilizacao == u"O")
        autorizador_ = VerificarFechamentoContabil(Valor(TabelaEdicao, "DATALAN").toDateTime().date());
    // an installation that keeps this window for transfers alone
    if (Modo != 2 && PersonalizacaoCliente(11) && !transferencia)
        throw EErro(QStringLiteral("Nesta rotina só é permitido alterar lançamentos de transferência!"));
}

// A parameter that cannot be read gives empty text, which the callers' tests treat as switched
// off.
QString TEdicaoLancamentoBancario::ParametroDaEmpresa(const char *coluna) const
{
    if (!ModuloDados || !ModuloDados->ParametrosEmpresa.isActive())
        return {};
    const db::Field *f = ModuloDados->ParametrosEmpresa.findField(QString::fromLatin1(coluna));
    return f ? f->asString().trimmed() : QString();
}

// An entry without a number cannot be linked to anything, so the query is spared.
bool TEdicaoLancamentoBancario::TemVinculos()
{
    const int numlan = Valor(TabelaEdicao, "NUMLAN").toInt();
    if (numlan < 1)
        return false;
    VerificaOrigem.close();
    VerificaOrigem.paramByName(QStringLiteral("NUMLAN")).setValue(numlan);
    VerificaOrigem.open();
    const bool tem = !VerificaOrigem.isEmpty();
    VerificaOrigem.close();
    return tem;
}

// The settlement posts what an entry that paid documents moved; an entry of its own gets its lines
// at every save, so they never lag behind its value, categories or destination.
void TEdicaoLancamentoBancario::MontarLancamentos()
{
    // Starts with no lines and montado_ false. Leaving before montado_ is raised tells
    // GravarLancamentos to keep the stored journal entry exactly as it is, which differs from
    // building an empty list.
    linhas_.clear();
    linhasDestino_.clear();
    montado_ = false;
    const bool obrigatoria = Contabilizacao == u"O";
    if ((Contabilizacao != u"S" && !obrigatoria) || TemVinculos())
        return;
    const int numlan = Valor(TabelaEdicao, "NUMLAN").toInt();
    bool tinha = false;
    // Asks whether this entry already has a journal entry. A new one cannot have any, so it is not
    // looked up.
    if (!novo_ && numlan > 0) {
        db::Dataset d;
        d.setConnection(TabelaEdicao.connection());
        d.setSql(QStringLiteral("select count(*) from LCBA2Hdr where ChaveDiario = %1").arg(numlan));
        d.open();
        tinha = d.field(0).value().toInt() > 0;
    }
    // an older entry without its journal entry stays so unless posting is obligatory
    if (!novo_ && !tinha && !obrigatoria && !refazer_)
        return;
    montado_ = true;
    const double valor = Numero(TabelaEdicao, "VALOR");
    // Lines touched by the operator take precedence over the posting engine: they are read from
    // the grid, validated against the entry's value, and nothing is rebuilt. The destination's
    // lines count only for a transfer under partnerships, the case in which their grid is shown.
    if (editadas_) {
        linhas_ = LinhasDaGrade(grdLancamentos, exibidas_);
        if (UsarSCP && TransferenciaMarcada())
            linhasDestino_ = LinhasDaGrade(grdLancamentosDestino, exibidasDestino_);
        ValidarLancamento(linhas_, valor, true);
        if (!linhasDestino_.empty())
            ValidarLancamento(linhasDestino_, valor, true);
        return;
    }
    // Below the tolerance no lines are built. The lists stay empty, and since montado_ is already
    // true the save then removes a journal entry stored earlier.
    if (valor >= ToleranciaValor) {
        // The posting engine builds the movement's entry: the bank against the categories, or
        // against the destination of a transfer (two entries under partnerships).
        db::Connection &c = *TabelaEdicao.connection();
        ctb::TContabilizacao::ContaIndefinida();
        const bool transferencia = TransferenciaMarcada() && qryTransferencia.isActive() && !qryTransferencia.isEmpty();
        const int destino = transferencia ? Valor(qryTransferencia, "codconta").toInt() : 0;
        ctb::TMDContabilizacao origem(c), outra(c);
        // Zero in the last argument stands for an entry that is not a transfer. The std::max keeps
        // a transfer whose destination is still blank from passing that same zero: destination 0
        // is sent as 1, and destination 12 as 12.
        ctb::TContabilizacao::ContabilizarLancamentoBancario(TabelaEdicao, origem.qryLcba2, qryCategorias.isActive() ? &qryCategorias : nullptr,
                                                             outra.qryLcba2, transferencia ? std::max(destino, 1) : 0);
        linhas_ = LinhasDoDataset(origem.qryLcba2);
        linhasDestino_ = LinhasDoDataset(outra.qryLcba2);
    }
    // An empty result is accepted when posting is optional; when it is obligatory even the empty
    // list goes to the validation.
    if (!linhas_.empty() || obrigatoria)
        ValidarLancamento(linhas_, valor, true);
    if (!linhasDestino_.empty())
        ValidarLancamento(linhasDestino_, valor, true);
}

// The lines go first because they are found through the headers. With the headers deleted first,
// the subquery would find nothing and the lines would stay behind.
void TEdicaoLancamentoBancario::ExcluirLancamentos(int numlan)
{
    db::Connection &c = *TabelaEdicao.connection();
    db::Params p;
    p.add(db::Param(QStringLiteral("N"))).setValue(numlan);
    c.execute(QStringLiteral("delete from LCBA2 where A02_NUMLCT in (select NUMLCT from LCBA2Hdr where ChaveDiario = :N)"), p);
    c.execute(QStringLiteral("delete from LCBA2Hdr where ChaveDiario = :N"), p);
}

// Replaces the journal entry instead of updating it: everything stored for the movement is deleted
// and the built lists are written anew. With montado_ false it returns before the deletion.
void TEdicaoLancamentoBancario::GravarLancamentos(int numlan)
{
    if (!montado_)
        return;
    ExcluirLancamentos(numlan);
    db::Connection &c = *TabelaEdicao.connection();
    const QDate data = Valor(TabelaEdicao, "DATALAN").toDateTime().date();
    // Reads the partnership of an account; an unknown account gives an empty value, which becomes
    // 0 in the header.
    auto scpDe = [&c](const QVariant &conta) {
        db::Dataset d;
        d.setConnection(&c);
        d.setSql(QStringLiteral("select SCP from CONTA where CODCONTA = :C"));
        d.paramByName(QStringLiteral("C")).setValue(conta);
        d.open();
        return d.isEmpty() ? QVariant() : d.field(0).value();
    };
    // One header per side. "Transferência" as the type is what MostrarContabilizacao later uses to
    // send the lines back to the destination grid, so the two texts must stay equal.
    auto cabecalho = [&](const char *tipo, const QVariant &scp, const std::vector<TLinhaContabil> &linhas) {
        ctb::TCabecalhoDoLancamento h;
        h.Data = data;
        h.Tipo = QString::fromUtf8(tipo);
        h.ChaveDiario = numlan;
        h.SCP = UsarSCP ? scp.toInt() : 0;
        // checked against the movement's value when its lines were built
        GravarLancamentoContabil(c, h, linhas, 0, false);
    };
    if (!linhas_.empty())
        cabecalho("Bancário", scpDe(Valor(TabelaEdicao, "CODCONTA")), linhas_);
    if (!linhasDestino_.empty())
        cabecalho("Transferência", scpDe(Valor(qryTransferencia, "codconta")), linhasDestino_);
}

// The cash desks' side of a transfer: a row in each desk the transfer leaves or enters. A changed
// transfer keeps them in step (date, value, history, desk), as long as the desk has not closed them.
void TEdicaoLancamentoBancario::GravarDocumentosDoCaixa(int numlan)
{
    // Works for origin and destination alike, after both are stored. The destination is read from
    // DIARIO to obtain the number it was given, which its desk row needs in Lcto.
    db::Connection &c = *TabelaEdicao.connection();
    const bool transferencia = Texto(TabelaEdicao, "TRANSF").trimmed().toUpper() == u"S";
    db::Dataset destino;
    destino.setConnection(&c);
    destino.setSql(QStringLiteral("select NUMLAN, CODCONTA from DIARIO where NUMLANORI = :N"));
    destino.paramByName(QStringLiteral("N")).setValue(numlan);
    destino.open();
    const QVariant numlanDestino = destino.isEmpty() ? QVariant() : destino.field(0).value();
    const QVariant contaDestino = destino.isEmpty() ? QVariant() : destino.field(1).value();
    auto caixaDe = [&c](const QVariant &conta) {
        db::Dataset d;
        d.setConnection(&c);
        d.setSql(QStringLiteral("select Caixa from CONTA where CODCONTA = :C and Caixa is not null"));
        d.paramByName(QStringLiteral("C")).setValue(conta);
        d.open();
        return d.isEmpty() ? QVariant() : d.field(0).value();
    };
    struct TLado {
        QVariant lcto, caixa;
        const char *tipo;
    };
    // The origin is "D" and the destination "C". An empty caixa means that the account has no cash
    // desk or that the entry is no transfer; an empty lcto means that this side does not exist,
    // and the loop skips it.
    const TLado lados[] = {{numlan, transferencia ? caixaDe(Valor(TabelaEdicao, "CODCONTA")) : QVariant(), "D"},
                           {numlanDestino, transferencia && !numlanDestino.isNull() ? caixaDe(contaDestino) : QVariant(), "C"}};
    for (const TLado &l : lados) {
        if (l.lcto.isNull())
            continue;
        db::Dataset atual;
        atual.setConnection(&c);
        atual.setSql(QString::fromUtf8("select idCaixaDocs, idCaixa, Data, Valor, Pgto from CaixaDocs where Lcto = :L"));
        atual.paramByName(QStringLiteral("L")).setValue(l.lcto);
        atual.open();
        if (!novo_ && atual.isEmpty())
            continue;  // an older transfer without desk rows stays so
        db::Params p;
        p.add(db::Param(QStringLiteral("L"))).setValue(l.lcto);
        p.add(db::Param(QStringLiteral("K"))).setValue(l.caixa);
        p.add(db::Param(QStringLiteral("D"))).setValue(Valor(TabelaEdicao, "DATALAN"));
        p.add(db::Param(QStringLiteral("V"))).setValue(Numero(TabelaEdicao, "VALOR"));
        p.add(db::Param(QStringLiteral("H"))).setValue(Valor(TabelaEdicao, "HISTORICO"));
        // A side without a row gets one only when its account has a desk. T is added here because
        // the insert alone uses it; the update below leaves the type as it was.
        if (atual.isEmpty()) {
            p.add(db::Param(QStringLiteral("T"))).setValue(QString::fromLatin1(l.tipo));
            if (!l.caixa.isNull())
                c.execute(QString::fromUtf8("insert into CaixaDocs (idCaixa, Data, Valor, Tipo, \"Situação\", \"Histórico\", Lcto) "
                                            "values (:K, :D, :V, :T, 'Q', :H, :L)"),
                          p);
            continue;
        }
        // All rows of this side are examined before any of them is written. Values count as
        // changed from half a cent on: 100.00 against 100.004 is the same, against 100.01 it is
        // not. A changed row with Pgto filled stops the save.
        for (atual.first(); !atual.eof(); atual.next()) {
            const bool mudou = atual.field(1).value() != l.caixa || atual.field(2).value().toDateTime() != Valor(TabelaEdicao, "DATALAN").toDateTime() ||
                               qAbs(atual.field(3).value().toDouble() - Numero(TabelaEdicao, "VALOR")) >= 0.005;
            if (mudou && !atual.field(4).isNull())
                throw EErro(QString::fromUtf8("A transferência já entrou no fechamento do caixa e não pode mudar de data, valor ou conta"));
        }
        if (l.caixa.isNull()) {
            // The delete names only :L, so it gets a parameter list of its own instead of the one
            // filled for the insert and the update.
            db::Params so;
            so.add(db::Param(QStringLiteral("L"))).setValue(l.lcto);
            c.execute(QStringLiteral("delete from CaixaDocs where Lcto = :L and Pgto is null"), so);
        } else
            c.execute(QString::fromUtf8("update CaixaDocs set idCaixa = :K, Data = :D, Valor = :V, \"Histórico\" = :H "
                                        "where Lcto = :L and Pgto is null"),
                      p);
    }
}

// The erros object works through its lifetime: it must be declared before the inherited save and
// last until that returns.
void TEdicaoLancamentoBancario::GravarRegistro(bool mostrarErros, QString &mensagem, int *chave, bool restaurar)
{
    TErrosDoLancamentoNaTela erros;
    TEdicaoBase::GravarRegistro(mostrarErros, mensagem, chave, restaurar);
}

// By now the entry is stored and has its number, which the journal headers and the desk rows refer
// to. An exception from either step leaves this method before the closing register is reached.
void TEdicaoLancamentoBancario::AposGravarRegistro()
{
    const int numlan = Valor(TabelaEdicao, "NUMLAN").toInt();
    GravarLancamentos(numlan);
    // only a transfer has desk rows of the editor's own; an entry a desk made keeps the desk's
    if (GerarDocumentosDeCaixa && Texto(TabelaEdicao, "TRANSF").trimmed().toUpper() == u"S")
        GravarDocumentosDoCaixa(numlan);
    if ((Contabilizacao == u"S" || Contabilizacao == u"O") && ModuloDados)
        RegistrarLancamentoEmPeriodoFechado(*TabelaEdicao.connection(), Valor(TabelaEdicao, "DATALAN").toDateTime().date(), autorizador_,
                                            ctb::TabelaDoFechamento(ctb::TChamador::Bancario), numlan, ModuloDados->ObterNomeOperador());
}

// The row is already gone, so number, date and authorisation come from the members that
// AntesDeExcluirRegistro filled.
void TEdicaoLancamentoBancario::AposExcluirRegistro()
{
    if ((Contabilizacao == u"S" || Contabilizacao == u"O") && ModuloDados)
        RegistrarLancamentoEmPeriodoFechado(*TabelaEdicao.connection(), dataExcluida_, autorizador_, ctb::TabelaDoFechamento(ctb::TChamador::Bancario),
                                            numlanExcluido_, ModuloDados->ObterNomeOperador());
}

// Refuses three cases before touching anything: the destination side of a transfer, an entry
// linked to a document, and a transfer whose other side is reconciled. After that it clears the
// dependent rows and notes what AposExcluirRegistro will need.
void TEdicaoLancamentoBancario::AntesDeExcluirRegistro()
{
    const int origem = Valor(TabelaEdicao, "NUMLANORI").toInt();
    if (origem >= 1)
        throw EErro(kDestinoMensagem + QString::number(origem));
    VerificaOrigem.close();
    VerificaOrigem.paramByName(QStringLiteral("NUMLAN")).setValue(Valor(TabelaEdicao, "NUMLAN"));
    VerificaOrigem.open();
    if (!VerificaOrigem.isEmpty() && Valor(VerificaOrigem, "numint").toInt() >= 1) {
        // The message is put together while the query is still open, because closing it would take
        // the document's data away.
        const QString mensagem = QStringLiteral("Este lançamento não pode ser excluído pois está vinculado ao lançamento %1 %2 nº interno %3")
                                     .arg(Texto(VerificaOrigem, "Origem"), Texto(VerificaOrigem, "tipo"), Texto(VerificaOrigem, "numint"));
        VerificaOrigem.close();
        throw EErro(mensagem);
    }
    VerificaOrigem.close();
    if (qryTransferencia.isActive() && !qryTransferencia.isEmpty() && Texto(qryTransferencia, "ticado").trimmed().toUpper() == u"S")
        throw EErro(QString::fromUtf8("Contra-partida da trânsferência já está conciliada e não pode ser excluída"));
    numlanExcluido_ = Valor(TabelaEdicao, "NUMLAN").toInt();
    if (Texto(TabelaEdicao, "TRANSF").trimmed().toUpper() == u"S") {
        // each side's desk row goes with it, when it is the only one of that entry
        db::Connection &c = *TabelaEdicao.connection();
        // Collects the numbers of both sides of the transfer, since each may have its own desk row
        // under Lcto.
        db::Dataset lados;
        lados.setConnection(&c);
        lados.setSql(QStringLiteral("select NUMLAN from DIARIO where NUMLAN = :N or NUMLANORI = :N"));
        lados.paramByName(QStringLiteral("N")).setValue(numlanExcluido_);
        lados.open();
        for (; !lados.eof(); lados.next()) {
            db::Params p;
            p.add(db::Param(QStringLiteral("L"))).setValue(lados.field(0).value());
            db::Dataset n;
            n.setConnection(&c);
            n.setSql(QStringLiteral("select count(*) from CaixaDocs where Lcto = :L"));
            n.paramByName(QStringLiteral("L")).setValue(lados.field(0).value());
            n.open();
            if (n.field(0).value().toInt() == 1)
                c.execute(QStringLiteral("delete from CaixaDocs where Lcto = :L"), p);
        }
    }
    dataExcluida_ = Valor(TabelaEdicao, "DATALAN").toDateTime().date();
    autorizador_.clear();
    if (Contabilizacao == u"S" || Contabilizacao == u"O") {
        // The closing check comes before the deletion of the journal lines, so a refusal by
        // exception leaves them in place.
        autorizador_ = VerificarFechamentoContabil(dataExcluida_);
        ExcluirLancamentos(numlanExcluido_);
    }
}

// Serves as text and as test: empty means no links. Two links read like "Tabela: Contas a pagar
// Id: 15; Tabela: Vencimentos a pagar Id: 20".
QString TEdicaoLancamentoBancario::ListarVinculos()
{
    const int numlan = Valor(TabelaEdicao, "NUMLAN").toInt();
    if (numlan < 1 || !TabelaEdicao.connection())
        return {};
    db::Dataset d;
    d.setConnection(TabelaEdicao.connection());
    d.setSql(QStringLiteral("select 'Contas a receber' as Tipo, NUMINT from DOCREC where NUMLANBCO = :N "
                            "union all select 'Contas a pagar', NUMINT from DOCPAG where NUMLANBCO = :N "
                            "union all select 'Vencimentos a receber', NUMINT from DOCRECVC where NUMLANBCO = :N "
                            "union all select 'Vencimentos a pagar', NUMINT from DOCPAGVC where NUMLANBCO = :N"));
    d.paramByName(QStringLiteral("N")).setValue(numlan);
    d.open();
    QStringList vinculos;
    for (; !d.eof(); d.next())
        vinculos << QStringLiteral("Tabela: ") + d.field(0).asString() + QStringLiteral(" Id: ") + d.field(1).asString();
    return vinculos.join(QStringLiteral("; "));
}

void TEdicaoLancamentoBancario::MostrarLinhas(const std::vector<TLinhaContabil> &linhas, const std::vector<TLinhaContabil> &destino)
{
    // While the flag is up, the signals raised by filling the cells are not taken for the
    // operator's edits. It returns to its former value on leaving, also by exception.
    TValorTemporario mostrando(mostrando_, true);
    // The lines shown are kept beside the grid, row by row. LinhasDaGrade starts from them to
    // recover what has no visible cell, such as the kind of the line.
    exibidas_ = linhas;
    exibidasDestino_ = destino;
    auto preencher = [](QTableWidget *g, const std::vector<TLinhaContabil> &ls) {
        g->setRowCount(int(ls.size()));
        for (int i = 0; i < int(ls.size()); ++i) {
            const TLinhaContabil &l = ls[size_t(i)];
            g->setItem(i, kGcConta, new QTableWidgetItem(l.Conta));
            g->setItem(i, kGcDescricaoConta, CelulaSoLeitura(DescricaoNaGradeContabil(kGcConta, l.Conta)));
            g->setItem(i, kGcCentro, new QTableWidgetItem(l.CentroDeCusto));
            g->setItem(i, kGcDescricaoCentro, CelulaSoLeitura(DescricaoNaGradeContabil(kGcCentro, l.CentroDeCusto)));
            // Whatever is not "D" is shown as credit.
            g->setItem(i, kGcLado, new QTableWidgetItem(l.DebitoCredito == u'D' ? QString::fromUtf8("Débito") : QString::fromUtf8("Crédito")));
            // Written the Brazilian way, so 1234.5 appears as "1.234,50"; LinhasDaGrade reads it
            // back with the same locale.
            g->setItem(i, kGcValor, new QTableWidgetItem(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(l.Valor, 'f', 2)));
            g->setItem(i, kGcHistorico, new QTableWidgetItem(l.Historico));
            g->setItem(i, kGcObservacoes, new QTableWidgetItem(l.Observacoes));
        }
    };
    preencher(grdLancamentos, linhas);
    preencher(grdLancamentosDestino, destino);
    // the destination's own journal entry exists only for a transfer between partnerships
    const bool comDestino = UsarSCP && TransferenciaMarcada();
    lblDestino->setVisible(comDestino);
    grdLancamentosDestino->setVisible(comDestino);
}

// The entry as loaded: its stored lines, or the links of an entry the settlement posts.
void TEdicaoLancamentoBancario::MostrarContabilizacao()
{
    // With the posting off the page is not visible and there is nothing to load.
    if (!(Contabilizacao == u"S" || Contabilizacao == u"O") || !grdLancamentos)
        return;
    const QString vinculos = ListarVinculos();
    const bool comVinculos = !vinculos.isEmpty();
    lblVinculos->setText(comVinculos ? QString::fromUtf8("A contabilização deve ser feita pelos documentos quitados por este lançamento. "
                                                         "Vínculos encontrados: ") + vinculos
                                     : QString());
    // Links and lines exclude each other: a linked entry shows the explanation and hides both the
    // grid and the recalculation button, whose hidden state also makes RefazerLctos do nothing.
    lblVinculos->setVisible(comVinculos);
    lnkRecalcular->setVisible(!comVinculos);
    grdLancamentos->setVisible(!comVinculos);
    std::vector<TLinhaContabil> linhas, destino;
    const int numlan = Valor(TabelaEdicao, "NUMLAN").toInt();
    if (!comVinculos && numlan > 0 && TabelaEdicao.state() != db::DatasetState::Insert) {
        db::Dataset d;
        d.setConnection(TabelaEdicao.connection());
        // Ordered by header and then by line, so the grid repeats the stored order; the type of
        // the header decides which of the two grids a line goes to.
        d.setSql(QStringLiteral("select h.Tipo, l.A02_CODCTA, l.A02_D_C, l.A02_VALOR, l.A02_HISTOR, l.CONTACC, l.A02_CODDOC, l.Tipo as TipoDaLinha from LCBA2Hdr h "
                                "inner join LCBA2 l on l.A02_NUMLCT = h.NUMLCT where h.ChaveDiario = :N order by h.NUMLCT, l.ID"));
        d.paramByName(QStringLiteral("N")).setValue(numlan);
        d.open();
        for (; !d.eof(); d.next()) {
            TLinhaContabil l;
            l.Conta = d.field(1).asString().trimmed();
            l.DebitoCredito = d.field(2).asString().trimmed().toUpper() == u"D" ? u'D' : u'C';
            l.Valor = d.field(3).value().toDouble();
            l.Historico = d.field(4).asString();
            l.CentroDeCusto = d.field(5).asString().trimmed();
            l.Observacoes = d.field(6).asString().trimmed();
            l.Tipo = d.field(7).asString().trimmed();
            (d.field(0).asString().trimmed() == QString::fromUtf8("Transferência") ? destino : linhas).push_back(l);
        }
    }
    if (comVinculos) {
        lblDestino->hide();
        grdLancamentosDestino->hide();
    } else {
        MostrarLinhas(linhas, destino);
    }
    // A stored entry counts as prepared even with no lines, so looking at the page does not build
    // any. A new one stays unprepared until PaginaAtivada.
    preparado_ = TabelaEdicao.state() != db::DatasetState::Insert;
}

// From the first edit on, a save takes the lines from the grid instead of the posting engine,
// until a save, a reload, a new entry or the recalculation lowers editadas_.
void TEdicaoLancamentoBancario::LinhaDaGradeAlterada()
{
    if (mostrando_)
        return;
    editadas_ = true;
    // a change of the lines is a change of the entry, saved with it
    if (TabelaEdicao.isActive() && TabelaEdicao.state() == db::DatasetState::Browse)
        Editar(TabelaEdicao);
}

// Turns the grid back into journal lines and throws at the first cell it cannot read, giving the
// line number counted from 1. It does not check accounts or totals; the callers that save pass the
// result to ValidarLancamento.
std::vector<TLinhaContabil> TEdicaoLancamentoBancario::LinhasDaGrade(QTableWidget *grade, const std::vector<TLinhaContabil> &exibidas) const
{
    std::vector<TLinhaContabil> r;
    if (!grade)
        return r;
    const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    const auto celula = [grade](int linha, int coluna) {
        const QTableWidgetItem *i = grade->item(linha, coluna);
        return i ? i->text().trimmed() : QString();
    };
    for (int i = 0; i < grade->rowCount(); ++i) {
        // what the grid does not show (the line's kind; its cost centre, when the accounting
        // names none) stays as built
        TLinhaContabil l = size_t(i) < exibidas.size() ? exibidas[size_t(i)] : TLinhaContabil{};
        l.Conta = celula(i, kGcConta);
        if (!grade->isColumnHidden(kGcCentro))
            l.CentroDeCusto = celula(i, kGcCentro);
        const QString lado = celula(i, kGcLado).toUpper();
        // Only the first letter counts, in either case: "d", "D" and "Débito" all mean debit.
        if (lado.startsWith(u'D'))
            l.DebitoCredito = u'D';
        else if (lado.startsWith(u'C'))
            l.DebitoCredito = u'C';
        else
            throw EErro(QString::fromUtf8("Linha %1 da contabilização: informe Débito ou Crédito").arg(i + 1));
        bool ok = false;
        const QString valor = celula(i, kGcValor);
        // The Brazilian reading comes first, so "1.234,50" is 1234.5 and "1.234" is 1234, the
        // point being a thousands separator. The plain reading is a second chance for texts that
        // the locale rejects.
        l.Valor = brasil.toDouble(valor, &ok);
        if (!ok)
            l.Valor = valor.toDouble(&ok);
        if (!ok)
            throw EErro(QString::fromUtf8("Linha %1 da contabilização: valor '%2' inválido").arg(i + 1).arg(valor));
        l.Historico = celula(i, kGcHistorico);
        l.Observacoes = celula(i, kGcObservacoes);
        r.push_back(l);
    }
    return r;
}

// The cells are filled under mostrando_ so that eight new cells do not count as eight edits; one
// call at the end reports the new line. It has no counterpart among the lines kept beside the
// grid, and LinhasDaGrade starts it from an empty TLinhaContabil.
void TEdicaoLancamentoBancario::IncluirLinha(QTableWidget *grade)
{
    const int linha = grade->rowCount();
    grade->insertRow(linha);
    {
        TValorTemporario mostrando(mostrando_, true);
        grade->setItem(linha, kGcConta, new QTableWidgetItem(QString()));
        grade->setItem(linha, kGcDescricaoConta, CelulaSoLeitura(QString()));
        grade->setItem(linha, kGcCentro, new QTableWidgetItem(QString()));
        grade->setItem(linha, kGcDescricaoCentro, CelulaSoLeitura(QString()));
        grade->setItem(linha, kGcLado, new QTableWidgetItem(QString::fromUtf8("Débito")));
        grade->setItem(linha, kGcValor, new QTableWidgetItem(QStringLiteral("0,00")));
        grade->setItem(linha, kGcHistorico, new QTableWidgetItem(Texto(TabelaEdicao, "HISTORICO")));
        grade->setItem(linha, kGcObservacoes, new QTableWidgetItem(QString()));
    }
    grade->setCurrentCell(linha, 0);
    LinhaDaGradeAlterada();
}

// The kept line is removed along with the row so that positions still agree. Otherwise, after
// deleting row 1 of three, the former row 2 would take over the hidden kind of the deleted one.
void TEdicaoLancamentoBancario::ExcluirLinha(QTableWidget *grade)
{
    const int linha = grade->currentRow();
    if (linha < 0)
        return;
    std::vector<TLinhaContabil> &exibidas = grade == grdLancamentos ? exibidas_ : exibidasDestino_;
    if (size_t(linha) < exibidas.size())
        exibidas.erase(exibidas.begin() + linha);
    grade->removeRow(linha);
    LinhaDaGradeAlterada();
}

// Rebuilds the lines from the rules and discards the operator's edits. It does nothing for a
// linked entry, whose button is hidden, or for an entry without value.
void TEdicaoLancamentoBancario::RefazerLctos()
{
    if (!lnkRecalcular || lnkRecalcular->isHidden() || Numero(TabelaEdicao, "VALOR") < 0.0000004)
        return;
    TAmpulheta ampulheta;
    // MontarLancamentos reads novo_, which otherwise is set only during a save, so it is lent the
    // present state here and restored afterwards. refazer_ is not restored: it stays up so that
    // the save also builds lines for an older entry that had none.
    TValorTemporario novo(novo_, TabelaEdicao.state() == db::DatasetState::Insert);
    refazer_ = true;
    editadas_ = false;
    // the rules' and templates' errors of the lines shown once
    TErrosDoLancamentoNaTela erros;
    // a rule that does not validate still shows the lines it made; the save refuses them
    ExecutarProtegido(this, QStringLiteral("TEdicaoLancamentoBancario::RefazerLctos"), [this] { MontarLancamentos(); });
    MostrarLinhas(linhas_, linhasDestino_);
    preparado_ = true;
}

// Builds the lines the first time the page of a new entry is looked at. Lines already in the grid
// are kept, and coming back to the page does not rebuild them.
void TEdicaoLancamentoBancario::PaginaAtivada(int indice)
{
    if (pgcPaginas->widget(indice) != tbsContabilizacao || preparado_)
        return;
    if (grdLancamentos->rowCount() == 0)
        RefazerLctos();
    preparado_ = true;
}

void TEdicaoLancamentoBancario::AtualizarControles()
{
    // The hiding comes after the inherited update so that its outcome for this button does not
    // prevail outside the maintenance mode.
    TEdicaoBase::AtualizarControles();
    if (Modo != 2)
        btnExcluir->hide();
}

void AbrirEdicaoLancamentoBancario(int modo, std::unique_ptr<TSolicitante> solicitante)
{
    TAmpulheta ampulheta;
    QPointer<TEdicaoLancamentoBancario> form = new TEdicaoLancamentoBancario(ui::mainWindow(), modo, std::move(solicitante));
    MostrarForm(form);
}

// Looks through at most quantidade parameters and ignores those that are not strings. The first
// one named Modo decides: "Manutenção" in either case gives 2, any other value 1. Without such a
// parameter the answer is also 1.
int ModoDosParametros(const QVariantList &parametros, int quantidade)
{
    for (int i = 0; i < quantidade && i < parametros.size(); ++i) {
        if (parametros.at(i).typeId() != QMetaType::QString)
            continue;
        QString nome, valor;
        SepararNomeValor(parametros.at(i).toString(), nome, valor);
        if (nome.trimmed().compare(QStringLiteral("Modo"), Qt::CaseInsensitive) == 0)
            return valor.trimmed().compare(QString::fromUtf8("Manutenção"), Qt::CaseInsensitive) == 0 ? 2 : 1;
    }
    return 1;
}

// Returns the window without showing it and leaves that to the caller; the main window is its
// parent. The mode is worked out first because it decides which menu item the operator must have.
QWidget *EdicaoLancamentoBancario(const QVariantList &parametros, int quantidade)
{
    const int modo = ModoDosParametros(parametros, quantidade);
    // a user program reaches the window only where the operator's menu would take him
    if (TJanelaPrincipal *principal = JanelaPrincipal()) {
        const TIdDoItem item = modo == 2 ? itm::CadastroBancarioEdicao : itm::MovBancariosLancamentos;
        const QString nome = QString::fromUtf8(ItemDoMenu(item).Nome);
        if (TagDoItem(nome) == -1 || !principal->ItemLiberado(nome))
            throw EErro(QStringLiteral("Operador sem permissão para a opção '%1'").arg(QString::fromUtf8(ItemDoMenu(item).Legenda).remove(u'&')));
    }
    auto *editor = new TEdicaoLancamentoBancario(ui::mainWindow(), modo);
    // The caller gets an editor for one entry, so the buttons for finding, adding, deleting and
    // applying are taken away and the cancel button is renamed.
    for (QPushButton *b : {editor->btnLocalizar, editor->btnIncluir, editor->btnExcluir})
        b->hide();
    editor->btnAplicar->hide();
    editor->btnCancelar->setText(QStringLiteral("Cancelar"));
    return editor;
}
