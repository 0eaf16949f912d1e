/*
 * Edits a social-charge table and its items in one window, as master and detail. The base class's
 * TabelaEdicao holds the table found by its code, and qryItens follows it through the master
 * source, so the items shown are those of the current code. Hooks on qryItens tie each item to
 * that code and check its group before it is posted. Deleting a table is refused while inputs in
 * REF still point to it.
 */
#include "works/encargos/EdicaoEncargosSociaisObra.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/forms/controles/ChaveDeTexto.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "platform/db/Field.h"
#include "platform/ui/MdiHost.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

QWidget *linhaDoEncargo(QWidget *pai, const QString &rotulo, QWidget *controle)
{
    auto *linha = new QWidget(pai);
    auto *l = new QHBoxLayout(linha);
    l->setContentsMargins(0, 0, 0, 0);
    auto *r = new QLabel(rotulo, linha);
    // The common minimum width lines up the controls of the rows, as the short captions used here
    // would otherwise give labels of different widths.
    r->setMinimumWidth(80);
    r->setBuddy(controle);
    l->addWidget(r);
    l->addWidget(controle, 1);
    return linha;
}

}

TEdicaoEncargosSociaisObra::TEdicaoEncargosSociaisObra(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TEdicaoBase(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("EdicaoEncargosSociaisObra"));
    setWindowTitle(QString::fromUtf8("Encargos sociais: Edição"));
    auto *campos = new QVBoxLayout;
    edtCodigo = new TChaveDeTexto(this, QStringLiteral("EncargosSociaisObra"), QString::fromUtf8("Código"), 10);
    edtCodigo->setObjectName(QStringLiteral("edtCodigo"));
    campos->addWidget(linhaDoEncargo(this, QString::fromUtf8("Número"), edtCodigo));
    edtDescricao = new TDBEdicao(this, QStringLiteral("edtDescricao"), &dtsTabelaEdicao, QString::fromUtf8("Descrição"));
    campos->addWidget(linhaDoEncargo(this, QString::fromUtf8("Descrição"), edtDescricao));
    campos->addWidget(new QLabel(QStringLiteral("Itens"), this));

    qryItens.setTag(0);
    // In batch mode posted items wait in the dataset until the batch is sent, so posting a grid
    // row does not write it to the database by itself.
    qryItens.setLockType(db::LockType::BatchOptimistic);
    qryItens.setSql(QStringList{QStringLiteral("select * from ItensEncargosSociaisObra"), QString::fromUtf8("where Id_EncargosSociaisObra=:Código"),
                                QString::fromUtf8("order by [Código], Sequencia")});
    // The :Código parameter is filled from the current record of the master, which is why its name
    // matches the master's field.
    qryItens.setMasterSource(&dtsTabelaEdicao);
    // an item belongs to the table on screen, a new one too
    const auto daTabela = [this](db::Dataset &d) {
        // Set again at each post and not only on a new row, so the item takes the code the table
        // has at that moment, even if it changed since the row was begun.
        d.fieldByName(QStringLiteral("Id_EncargosSociaisObra")).setValue(TabelaEdicao.fieldByName(QString::fromUtf8("Código")).value());
        db::Field &grupo = d.fieldByName(QString::fromUtf8("Código"));
        // The group is brought to one form before it is checked and stored: " b" becomes "B". A
        // null is left as null.
        if (!grupo.value().isNull())
            grupo.setValue(grupo.asString().trimmed().toUpper());
    };
    qryItens.onNewRecord.set([this](db::Dataset &d) {
        d.fieldByName(QStringLiteral("Id_EncargosSociaisObra")).setValue(TabelaEdicao.fieldByName(QString::fromUtf8("Código")).value());
    });
    qryItens.beforePost.set([daTabela](db::Dataset &d) {
        // Must run before the check, which compares with capital letters only; without it a typed
        // "b" would be refused, while "E" is refused either way.
        daTabela(d);
        const QString grupo = d.fieldByName(QString::fromUtf8("Código")).asString();
        if (!QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")}.contains(grupo))
            throw EErro(QString::fromUtf8("O grupo do encargo deve ser A, B, C ou D"));
    });
    if (ModuloDados)
        qryItens.setConnection(&ModuloDados->Empresa);
    AdicionarComponente(dtsItens);
    AdicionarComponente(qryItens);
    grdItens = new TGradeEdicao(this);
    grdItens->setObjectName(QStringLiteral("grdItens"));
    // Each entry gives the field, its width and its title, parted by tabs; the first part has to
    // match a field of qryItens.
    grdItens->setSelected({QString::fromUtf8("Código\t6\tCódigo"), QString::fromUtf8("Sequencia\t8\tSeqüência"),
                           QString::fromUtf8("Descrição\t40\tDescrição"), QStringLiteral("Porcentual\t10\t       ( % )")});
    grdItens->setDataSource(&dtsItens);
    campos->addWidget(grdItens, 1);
    AreaCliente()->addLayout(campos, 1);
    resize(560, 420);

    TabelaEdicao.setSql(QStringList{QStringLiteral("select * from EncargosSociaisObra"), QString::fromUtf8("where [Código]=:CHAVE")});
    edtCodigo->Loaded();
    edtDescricao->Loaded();
    // The master opens before the items, whose query takes its code from it.
    TabelaEdicao.open();
    if (ModuloDados)
        qryItens.open();
    Inicializar();
}

// Counts the inputs that use the table on the same connection the table is edited on, and refuses
// by exception. One input is enough: a count of 1 raises the error, a count of 0 returns quietly.
void TEdicaoEncargosSociaisObra::AntesDeExcluirRegistro()
{
    const QVariant codigo = TabelaEdicao.fieldByName(QString::fromUtf8("Código")).value();
    db::Dataset uso(QStringLiteral("qryUsoDoEncargo"));
    uso.setConnection(TabelaEdicao.connection());
    uso.setLockType(db::LockType::ReadOnly);
    uso.setSql(QStringLiteral("select count(*) from REF where EncargoSocialObra = :Codigo"));
    uso.paramByName(QStringLiteral("Codigo")).setValue(codigo);
    uso.open();
    // a labour input priced by the table keeps it
    if (uso.field(0).value().toInt() > 0)
        throw EErro(QString::fromUtf8("A tabela de encargos %1 é usada por insumos de mão de obra e não pode ser excluída").arg(codigo.toString().trimmed()));
}

void AbrirEdicaoEncargosSociaisObra(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TEdicaoEncargosSociaisObra(ui::mainWindow(), std::move(solicitante)));
}
