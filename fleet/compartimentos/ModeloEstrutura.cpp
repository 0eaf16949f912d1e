/*
 * Shows and edits the compartments of one model and, below them, the components of the current
 * compartment. CarregarEstrutura sets the model and reopens both datasets, the component query
 * following the compartment on show through dtsCompartMod. The dataset events fill in the keys and
 * defaults before a post, and they hand a compartment's deletion to ExcluirCompartimento, which
 * does all the work itself and then aborts the dataset's own delete. EstruturaAlterada records
 * compartment changes for the owner.
 */
#include "fleet/compartimentos/ModeloEstrutura.h"
#include "fleet/GradesDaFrota.h"

#include "PD/similares/EdicaoSimilar.h"
#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/forms/controles/DBEdicaoPesquisa.h"
#include "Repositorio/forms/controles/wwDBComboBox.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "mainwindow/servicos/ModoDoPedido.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/db/Transaction.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

// Without a data module the dataset is left with no connection, and CarregarEstrutura then returns
// before opening anything.
void estruturaNaEmpresa(db::Dataset &d, db::LockType tipo)
{
    d.setLockType(tipo);
    if (ModuloDados)
        d.setConnection(&ModuloDados->Empresa);
}

// Runs one statement whose only parameter is :Id. It uses the connection passed in, so it takes
// part in the transaction the caller has begun there.
void executarNaEstrutura(db::Connection &c, const QString &sql, const QVariant &id)
{
    db::Dataset d(QStringLiteral("qryEstrutura"));
    d.setConnection(&c);
    d.setSql(sql);
    d.paramByName(QStringLiteral("Id")).setValue(id);
    d.execSQL();
}

// Adds a field that holds no data of its own: its value is `resultado` from the row of `tabela`
// where `chaveDaTabela` equals `chave` in the current row. "Descrição" thus shows the DESCRICAO of
// the COMPARTSM row whose CODIGO equals Compartimento. The field keeps a pointer to `tabela`,
// which must be open for values to be found.
db::Field &campoDeBuscaDaEstrutura(db::Dataset &d, const char *nome, int tamanho, const char *chave, db::Dataset &tabela, const char *chaveDaTabela,
                        const char *resultado)
{
    db::Field &f = d.addField(QString::fromUtf8(nome), db::FieldType::String, tamanho);
    f.setKind(db::FieldKind::Lookup);
    f.keyFields = QString::fromUtf8(chave);
    f.lookupDataset = &tabela;
    f.lookupKeyFields = QString::fromUtf8(chaveDaTabela);
    f.lookupResultField = QString::fromUtf8(resultado);
    return f;
}

}

TModeloEstrutura::TModeloEstrutura(QWidget *dono, bool manutencao)
    : QWidget(dono)
    , manutencao_(manutencao)
{
    setObjectName(QStringLiteral("ModeloEstrutura"));
    estruturaNaEmpresa(qryCompartMod, db::LockType::Optimistic);
    estruturaNaEmpresa(qryCompartModCp, db::LockType::Optimistic);
    estruturaNaEmpresa(qryCompartimentos, db::LockType::ReadOnly);
    estruturaNaEmpresa(qryProdutos, db::LockType::ReadOnly);
    qryCompartMod.setSql(QStringLiteral("select * from COMPARTMOD where Modelo = :Modelo order by Id_COMPARTMOD"));
    // the components follow the compartment on show; movement mode lists only active ones
    qryCompartModCp.setSql(QStringList{QStringLiteral("select * from COMPARTMODCP where Id_COMPARTMOD = :Id_COMPARTMOD"),
                                       manutencao ? QString() : QStringLiteral(" and coalesce(Inativo, 'N') = 'N'"),
                                       QStringLiteral("order by ID")});
    // :Id_COMPARTMOD has the name of the master's key field, which is how the components follow
    // the current compartment. The coalesce in the query above counts a null Inativo as active.
    qryCompartModCp.setMasterSource(&dtsCompartMod);
    qryCompartimentos.setSql(QStringLiteral("select DESCRICAO, CODIGO from COMPARTSM order by DESCRICAO"));
    qryProdutos.setSql(QStringLiteral("select Numref, Ident from REF"));
    // The extra fields are added while the datasets are still closed, before CarregarEstrutura
    // first opens them.
    campoDeBuscaDaEstrutura(qryCompartMod, "Descrição", 60, "Compartimento", qryCompartimentos, "CODIGO", "DESCRICAO");
    campoDeBuscaDaEstrutura(qryCompartModCp, "Ident", 60, "NUMREF", qryProdutos, "Numref", "Ident");
    db::Field &similares = qryCompartModCp.addField(QStringLiteral("SimilaresEx"), db::FieldType::String, 250);
    similares.setKind(db::FieldKind::Calculated);
    // Runs one query for each component row calculated. References "A1 " and "B2" become "A1, B2";
    // a row with no ID yet gets an empty text, without a query.
    qryCompartModCp.onCalcFields.set([](db::Dataset &d) {
        const QVariant id = d.fieldByName(QStringLiteral("ID")).value();
        QString texto;
        if (!id.isNull() && d.connection()) {
            db::Dataset s(QStringLiteral("qrySimilaresEx"));
            s.setConnection(d.connection());
            s.setLockType(db::LockType::ReadOnly);
            s.setSql(QStringLiteral("select R.REFERENCIA from REFSIM R inner join COMPARTMODCPEX X on X.Id_REFSIM = R.Id_REFSIM"
                                    " where X.Id_COMPARTMODCP = :Id order by R.REFERENCIA"));
            s.paramByName(QStringLiteral("Id")).setValue(id);
            s.open();
            QStringList nomes;
            for (s.first(); !s.eof(); s.next())
                nomes << s.field(0).asString().trimmed();
            texto = nomes.join(QStringLiteral(", "));
        }
        d.fieldByName(QStringLiteral("SimilaresEx")).setValue(texto);
    });

    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    edtCompartimento = new TDBEdicaoPesquisa(this);
    edtCompartimento->setObjectName(QStringLiteral("edtCompartimento"));
    // Hidden because it is not placed in the layout: the grid's control types name it, by this
    // object name, as the editor of the Compartimento column.
    edtCompartimento->hide();
    edtCompartimento->DefinirDataSource(&dtsCompartMod);
    edtCompartimento->DefinirDataField(QStringLiteral("Compartimento"));
    edtCompartimento->LookupField = QStringLiteral("CODIGO");
    edtCompartimento->Selected = {QString::fromUtf8("DESCRICAO\t40\tDescrição"), QString::fromUtf8("CODIGO\t10\tCódigo")};
    edtCompartimento->DefinirLookupTable(&qryCompartimentos);
    grdCompartMod = new TGradeEdicao(this);
    grdCompartMod->setObjectName(QStringLiteral("grdCompartMod"));
    grdCompartMod->setSelected({QString::fromUtf8("Compartimento\t10\tCódigo"), QString::fromUtf8("Descrição\t30\tDescrição\tT"),
                                QStringLiteral("Inativo\t6\tInativo"), QStringLiteral("LimiteDeConsumo\t10\tLimite de consumo"),
                                QStringLiteral("Complemento\t30\tComplemento")});
    // The third part must match the editor's object name. The check box stores S or N, the same N
    // that the beforePost handler gives a null Inativo.
    grdCompartMod->setControlType({QStringLiteral("Compartimento;CustomEdit;edtCompartimento;F"), QStringLiteral("Inativo;CheckBox;S;N")});
    grdCompartMod->setDataSource(&dtsCompartMod);
    GravarAoSairDaGrade(grdCompartMod, QStringLiteral("TModeloEstrutura::GridExit"));
    raiz->addWidget(new QLabel(QStringLiteral("Compartimentos"), this));
    raiz->addWidget(grdCompartMod, 1);

    edtSimilaresEx = new TwwDBComboBox(this);
    edtSimilaresEx->setObjectName(QStringLiteral("edtSimilaresEx"));
    edtSimilaresEx->hide();
    edtSimilaresEx->DefinirDataSource(&dtsCompartModCp);
    edtSimilaresEx->DefinirDataField(QStringLiteral("SimilaresEx"));
    edtSimilaresEx->DefinirBotaoReticencias(true);
    // SimilaresEx is calculated, so it cannot be changed by typing; the button leads to the dialog
    // that edits the rows behind it.
    edtSimilaresEx->OnCustomDlg.set([this](QObject *) { edtSimilaresExDropDown(); });
    grdCompartModCp = new TGradeEdicao(this);
    grdCompartModCp->setObjectName(QStringLiteral("grdCompartModCp"));
    QStringList colunas;
    // The columns depend on two independent choices. With integrated maintenance and `manutencao`
    // both on there are eight, from NUMREF to Inativo; with both off there remain Codigo, Qtde and
    // Complemento.
    const bool integrada = ManutencaoIntegradaNosComandos();
    if (integrada)
        colunas << QString::fromUtf8("NUMREF\t8\tNúmero") << QString::fromUtf8("Ident\t30\tDescrição\tT");
    colunas << QString::fromUtf8("Codigo\t12\tCódigo") << QStringLiteral("Qtde\t10\tCapacidade");
    if (integrada)
        colunas << QStringLiteral("Consumo\t10\tConsumo") << QString::fromUtf8("SimilaresEx\t20\tNão usar");
    colunas << QStringLiteral("Complemento\t30\tComplemento");
    if (manutencao)
        colunas << QStringLiteral("Inativo\t6\tInativo");
    grdCompartModCp->setSelected(colunas);
    grdCompartModCp->setControlType({QStringLiteral("SimilaresEx;CustomEdit;edtSimilaresEx;F"), QStringLiteral("Inativo;CheckBox;S;N")});
    grdCompartModCp->setDataSource(&dtsCompartModCp);
    GravarAoSairDaGrade(grdCompartModCp, QStringLiteral("TModeloEstrutura::GridExit"));
    raiz->addWidget(new QLabel(QStringLiteral("Componentes"), this));
    raiz->addWidget(grdCompartModCp, 1);

    // Throwing in this handler keeps the row from being posted. The checks come before the
    // assignments, so a refused row is left unchanged, and Modelo is overwritten with modelo_
    // whatever the row held.
    qryCompartMod.beforePost.set([this](db::Dataset &d) {
        if (modelo_.isEmpty())
            throw EErro(QStringLiteral("Grave o modelo antes da sua estrutura"));
        if (d.fieldByName(QStringLiteral("Compartimento")).asString().trimmed().isEmpty())
            throw EErro(QStringLiteral("Informe o compartimento"));
        d.fieldByName(QStringLiteral("Modelo")).setValue(modelo_);
        if (d.fieldByName(QStringLiteral("Inativo")).isNull())
            d.fieldByName(QStringLiteral("Inativo")).setValue(QStringLiteral("N"));
    });
    qryCompartMod.afterPost.set([this](db::Dataset &) { EstruturaAlterada = true; });
    qryCompartMod.beforeDelete.set([this](db::Dataset &d) { ExcluirCompartimento(d); });
    qryCompartMod.afterDelete.set([this](db::Dataset &) { EstruturaAlterada = true; });
    // A component needs the key of a compartment that is already saved, so a null Id_COMPARTMOD is
    // refused as well as an empty list.
    qryCompartModCp.beforePost.set([this](db::Dataset &d) {
        if (!qryCompartMod.isActive() || qryCompartMod.isEmpty() || qryCompartMod.fieldByName(QStringLiteral("Id_COMPARTMOD")).isNull())
            throw EErro(QStringLiteral("Escolha o compartimento do componente"));
        d.fieldByName(QStringLiteral("Id_COMPARTMOD")).setValue(qryCompartMod.fieldByName(QStringLiteral("Id_COMPARTMOD")).value());
        // without integrated maintenance a component names no product
        if (d.fieldByName(QStringLiteral("NUMREF")).isNull())
            d.fieldByName(QStringLiteral("NUMREF")).setValue(0);
        if (d.fieldByName(QStringLiteral("Inativo")).isNull())
            d.fieldByName(QStringLiteral("Inativo")).setValue(QStringLiteral("N"));
    });
    // Only a default: the member is public and can be replaced, and edtSimilaresExDropDown does
    // nothing further when it is empty.
    EditarSimilaresExcluidos = [](int componente) { return pd::EditarSimilaresExcluidosDoComponente(componente); };
}

void TModeloEstrutura::CarregarEstrutura(const QString &modelo)
{
    // Kept even when there is no data module. While it is empty, the beforePost handler refuses
    // new compartments.
    modelo_ = modelo.trimmed();
    if (!ModuloDados)
        return;
    for (db::Dataset *d : {&qryCompartModCp, &qryCompartMod})
        if (d->isActive() && d->isEditing())
            d->post();
    // The detail closes before its master and opens after it, so it is never open without one.
    qryCompartModCp.close();
    qryCompartMod.close();
    // The two lookup tables open on the first load and stay open for later ones. They come before
    // the main datasets, whose lookup fields read from them.
    if (!qryCompartimentos.isActive())
        qryCompartimentos.open();
    if (!qryProdutos.isActive())
        qryProdutos.open();
    edtCompartimento->CarregarLista();
    qryCompartMod.paramByName(QStringLiteral("Modelo")).setValue(modelo_);
    qryCompartMod.open();
    qryCompartModCp.open();
}

void TModeloEstrutura::ExcluirCompartimento(db::Dataset &d)
{
    // the compartment goes with its components and their exclusions, or nothing goes
    db::Connection &c = *d.connection();
    // The key is read first, because the refresh below moves the dataset off the deleted row.
    const QVariant id = d.fieldByName(QStringLiteral("Id_COMPARTMOD")).value();
    db::TransactionGuard t(c);
    // The order matters: the exclusions are found through COMPARTMODCP, so they must go while the
    // components still exist, and the compartment goes last. A throw before the commit leaves all
    // three tables as they were.
    executarNaEstrutura(c, QStringLiteral("delete from COMPARTMODCPEX where Id_COMPARTMODCP in (select ID from COMPARTMODCP where Id_COMPARTMOD = :Id)"), id);
    executarNaEstrutura(c, QStringLiteral("delete from COMPARTMODCP where Id_COMPARTMOD = :Id"), id);
    executarNaEstrutura(c, QStringLiteral("delete from COMPARTMOD where Id_COMPARTMOD = :Id"), id);
    t.commit();
    // the rows are gone already: the list is read again instead of the dataset's own delete
    d.refresh();
    // The components may be closed after the master is read again, and the lower grid needs them
    // open.
    if (!qryCompartModCp.isActive())
        qryCompartModCp.open();
    // Set here because the abort below ends the delete before the afterDelete handler could do it.
    EstruturaAlterada = true;
    // EAbort is the silent exception: it stops the dataset from deleting a row that no longer
    // exists, with no error to show. Callers must expect this method to end by throwing even when
    // it succeeds.
    throw EAbort();
}

void TModeloEstrutura::edtSimilaresExDropDown()
{
    TAmpulheta ampulheta;
    // Posting first gives a new component its ID, which the dialog needs. If beforePost refuses
    // the row, the exception ends the method here.
    if (qryCompartModCp.isEditing())
        qryCompartModCp.post();
    if (!qryCompartModCp.isActive() || qryCompartModCp.isEmpty() || !EditarSimilaresExcluidos)
        return;
    // Only a true answer leads to a refresh, which recalculates SimilaresEx from the saved rows.
    if (EditarSimilaresExcluidos(qryCompartModCp.fieldByName(QStringLiteral("ID")).asInteger())) {
        qryCompartModCp.refresh();
    }
}

// Members are destroyed before the QWidget base deletes its children, so without this the grids
// would outlive their datasets. Only direct children are listed, since each deletes its own
// descendants; a recursive list would delete those twice.
TModeloEstrutura::~TModeloEstrutura()
{
    // the grids go before the datasets they show
    qDeleteAll(findChildren<QWidget *>(Qt::FindDirectChildrenOnly));
}
