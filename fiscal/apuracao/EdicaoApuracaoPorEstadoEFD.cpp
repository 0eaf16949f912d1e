/*
 * Builds the form of an apuração kept per state, with its table, section titles, obligations and
 * optional columns taken from the shape it is given. The data has two levels: adjustments and
 * obligations follow the header record, while documents and processes follow the current
 * adjustment. Rows of the lower level wait for the save, so the form refuses to leave an
 * adjustment that still has some. Deleting one stored adjustment runs at once in its own
 * transaction; deleting the whole apuração relies on the statements of ExclusoesDependentes
 * instead.
 */
#include "fiscal/apuracao/EdicaoApuracaoPorEstadoEFD.h"

#include "fiscal/apuracao/ControlesDaApuracao.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Dicionario.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/controles/DBEdicaoPesquisa.h"
#include "Repositorio/forms/controles/wwDBComboBox.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/ui/MdiHost.h"
#include "tributos/Tabelas.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

// The table name is stored in the initialiser list because the body already asks Tabela() for the
// names of the child tables.
TEdicaoApuracaoPorEstadoEFD::TEdicaoApuracaoPorEstadoEFD(const TDescricaoApuracaoEFD &descricao, const TFormaDaApuracaoPorEstado &forma,
                                                         QWidget *dono, int modo, std::unique_ptr<TSolicitante> solicitante)
    : TEdicaoApuracaoEFD(descricao, dono, modo, std::move(solicitante)), tabela_(forma.Tabela)
{
    const auto rotulo = [this](const QString &texto, QWidget *campo) {
        auto *l = new QLabel(texto, this);
        l->setBuddy(campo);
        LinhaDoCabecalho()->addWidget(l);
        LinhaDoCabecalho()->addWidget(campo);
    };
    edtUF = new TDBEdicaoPesquisa(this);
    edtUF->setObjectName(QStringLiteral("edtUF"));
    edtUF->DefinirDataSource(&dtsTabelaEdicao);
    edtUF->DefinirDataField(QStringLiteral("UF"));
    edtUF->DefinirLookupTable(&qryEstados);
    edtUF->LookupField = QStringLiteral("Estado");
    edtUF->Selected = {QStringLiteral("Estado\t4\tUF"), QStringLiteral("Nome\t30\tNome")};
    edtUF->CanBeBlank = true;
    // A typed state missing from the list is still accepted when the tax tables have an IBGE code
    // for it. This matters when the list was not loaded, as happens without ModuloDados.
    edtUF->OnNotInList.set([](QObject *, const QString &texto, bool &aceitar) { aceitar = !tributos::CodigoIBGEDaUF(texto).isEmpty(); });
    if (QLineEdit *linha = edtUF->lineEdit()) {
        linha->setMaxLength(2);
        // Typed letters are turned to capitals in place: "s" becomes "S". setText would leave the
        // cursor at the end, so its position is put back, which keeps editing in the middle
        // possible. setText does not emit textEdited, so the handler does not call itself.
        QObject::connect(linha, &QLineEdit::textEdited, linha, [linha](const QString &t) {
            if (t != t.toUpper()) {
                const int posicao = linha->cursorPosition();
                linha->setText(t.toUpper());
                linha->setCursorPosition(posicao);
            }
        });
    }
    edtUF->setMaximumWidth(80);
    rotulo(QStringLiteral("UF"), edtUF);
    edtSaldoCredorAnterior = new TDBEdicao(this, QStringLiteral("edtSaldoCredorAnterior"), &dtsTabelaEdicao, QStringLiteral("SaldoCredorAnterior"));
    rotulo(QStringLiteral("Saldo credor anterior"), edtSaldoCredorAnterior);
    // The FCP balance and its label exist only for shapes that ask for them, so code using this
    // field must allow for its absence.
    if (forma.SaldoFCP) {
        edtSaldoCredorAnteriorFCP =
            new TDBEdicao(this, QStringLiteral("edtSaldoCredorAnteriorFCP"), &dtsTabelaEdicao, QStringLiteral("SaldoCredorAnteriorFCP"));
        rotulo(QStringLiteral("Saldo credor FCP"), edtSaldoCredorAnteriorFCP);
    }

    qryApuracaoIT.setSql(QStringList{QStringLiteral("select * from [%1]").arg(Tabela("IT")), QString::fromUtf8("where [NumApuração]=:NumApuração"),
                                     QStringLiteral("order by CodAjuste")});
    qryApuracaoIT.setMasterSource(&dtsTabelaEdicao);
    // The master here is the adjustments' source and not the header's: moving to another
    // adjustment changes which documents and processes are shown. The beforeScroll handler below
    // depends on this.
    qryApuracaoITDocs.setSql(QStringList{QStringLiteral("select * from [%1]").arg(Tabela("Docs")),
                                         QString::fromUtf8("where [NumApuraçãoIT]=:NumApuraçãoIT")});
    qryApuracaoITDocs.setMasterSource(&dtsApuracaoIT);
    qryApuracaoITProcs.setSql(QStringList{QStringLiteral("select * from [%1]").arg(Tabela("Procs")),
                                          QString::fromUtf8("where [NumApuraçãoIT]=:NumApuraçãoIT")});
    qryApuracaoITProcs.setMasterSource(&dtsApuracaoIT);
    qryApuracaoOpProp.setSql(QStringList{QStringLiteral("select * from [%1]").arg(Tabela("ITOpProp")),
                                         QString::fromUtf8("where [NumApuração]=:NumApuração"), QStringLiteral("order by CodOR")});
    qryApuracaoOpProp.setMasterSource(&dtsTabelaEdicao);

    // States and registrations come from the Geral connection, products from Empresa. Without
    // ModuloDados no connection is set, and the opening near the end is skipped under the same
    // condition.
    if (ModuloDados) {
        qryEstados.setConnection(&ModuloDados->Geral);
        qryNomesDosCadastros.setConnection(&ModuloDados->Geral);
        qryNomesDosProdutos.setConnection(&ModuloDados->Empresa);
    }
    // These three only feed lists and names, so they are opened read-only.
    for (db::Dataset *d : {&qryEstados, &qryNomesDosCadastros, &qryNomesDosProdutos})
        d->setLockType(db::LockType::ReadOnly);
    qryEstados.setSql(QStringLiteral("select Nome, Estado from Estados order by Estado"));
    qryNomesDosCadastros.setSql(QStringLiteral("select NOMECAD, NUMCAD, Telefone, CGCCPF from CADASTRO order by NOMECAD"));
    qryNomesDosProdutos.setSql(QStringLiteral("select Ident, Codref, NUMREF, Unidade from REF order by Ident"));
    // Adds a name column to the documents: the row whose NUMCAD equals NumEmitente supplies its
    // NOMECAD. The product column works alike through NUMREF and Ident, and the documents grid
    // shows both under these field names.
    fiscal::NomeDoCodigoDaApuracao(qryApuracaoITDocs, "NomeDoEmitente", 50, "NumEmitente", qryNomesDosCadastros, "NUMCAD", "NOMECAD");
    fiscal::NomeDoCodigoDaApuracao(qryApuracaoITDocs, "IdentificacaoDoProduto", 50, "ItemNumref", qryNomesDosProdutos, "NUMREF", "Ident");

    auto *area = new QWidget(this);
    auto *l = new QVBoxLayout(area);
    grdApuracaoIT = fiscal::GradeDaApuracao(area, "grdApuracaoIT", dtsApuracaoIT,
                          {QString::fromUtf8("CodAjuste\t10\tCódigo"), QString::fromUtf8("ComplementoAjuste\t50\tDescrição Complementar"),
                           QStringLiteral("ValorAjuste\t14\tValor")});
    grdProcs = fiscal::GradeDaApuracao(area, "grdProcs", dtsApuracaoITProcs,
                     {QString::fromUtf8("NúmeroDA\t15\tNº Doc. Arrecadação"), QString::fromUtf8("NúmeroProc\t15\tNº Processo"),
                      QStringLiteral("Origem\t6\tOrigem"), QString::fromUtf8("DescriçãoProcesso\t40\tDescrição do Processo"),
                      QString::fromUtf8("DescriçãoComplementar\t40\tDescrição Complementar")});
    QStringList colunasDosDocumentos{QStringLiteral("ValorAjuste\t12\tValor"), QStringLiteral("NumEmitente\t8\tEmitente"),
                                     QStringLiteral("NomeDoEmitente\t30\tNome\tT"), QString::fromUtf8("CodDocFiscal\t4\tCód. Fiscal"),
                                     QString::fromUtf8("Número\t9\tNúmero"), QString::fromUtf8("Série\t4\tSérie"),
                                     QString::fromUtf8("Subsérie\t4\tSubsérie"), QString::fromUtf8("Emissão\t10\tEmissão"),
                                     QStringLiteral("ItemNumref\t8\tProduto"), QString::fromUtf8("IdentificacaoDoProduto\t30\tIdentificação\tT")};
    if (forma.ChaveDoDocumento)
        colunasDosDocumentos << QStringLiteral("ChaveNfe\t44\tChaveNfe");
    grdDocs = fiscal::GradeDaApuracao(area, "grdDocs", dtsApuracaoITDocs, colunasDosDocumentos);
    grdOpProp = fiscal::GradeDaApuracao(area, "grdOpProp", dtsApuracaoOpProp,
                      {QString::fromUtf8("CodOR\t6\tCódigo da Obrigação"), QStringLiteral("ValorOR\t12\tValor"), QStringLiteral("VencimentoOR\t10\tVencimento"),
                       QString::fromUtf8("CodReceita\t12\tCódigo da Receita"), QString::fromUtf8("MêsReferência\t8\tMês Referência (MMAAAA)"),
                       QString::fromUtf8("NúmeroProc\t15\tNº Processo"), QStringLiteral("Origem\t6\tOrigem"),
                       QString::fromUtf8("DescriçãoProcesso\t30\tDescrição do Processo"),
                       QString::fromUtf8("DescriçãoComplementar\t30\tDescrição Complementar")});
    // The order must match forma.Secoes, which is read by index. If that list is shorter, value(i)
    // gives an empty title instead of reading past the end.
    TGradeEdicao *const secoes[] = {grdApuracaoIT, grdProcs, grdDocs, grdOpProp};
    for (int i = 0; i < 4; ++i)
        l->addWidget(fiscal::SecaoDaApuracao(area, forma.Secoes.value(i), secoes[i]));
    AreaCliente()->addWidget(area, 1);

    QStringList modelos, obrigacoes;
    // A list item is the text shown, a tab and the value stored. For the obligations below,
    // "001-ICMS..." is shown whole and "001" is stored.
    for (const auto &[codigo, descricao] : fiscal::ModelosDeDocumentoDoAjuste())
        modelos << codigo + u'-' + descricao + u'\t' + codigo;
    for (const QString &o : forma.Obrigacoes)
        obrigacoes << o + u'\t' + o.left(3);
    cbxCodDocFiscal = fiscal::ListaDaApuracao(area, "cbxCodDocFiscal", dtsApuracaoITDocs, "CodDocFiscal", modelos);
    cbxCodOR = fiscal::ListaDaApuracao(area, "cbxCodOR", dtsApuracaoOpProp, "CodOR", obrigacoes);
    // The bytes from toUtf8 live only until the end of this full expression. Keeping the constData
    // pointer in a variable for later use would leave it dangling.
    cbxOrigemProc = fiscal::ListaDaApuracao(area, "cbxOrigemProc", dtsApuracaoITProcs, "Origem", fiscal::ItensDoDicionarioDaApuracao("Origem", Tabela("Procs").toUtf8().constData()));
    cbxOrigemOR = fiscal::ListaDaApuracao(area, "cbxOrigemOR", dtsApuracaoOpProp, "Origem", fiscal::ItensDoDicionarioDaApuracao("Origem", Tabela("ITOpProp").toUtf8().constData()));
    edtEmitente = fiscal::PesquisaDaApuracao(area, "edtEmitente", dtsApuracaoITDocs, "NumEmitente", qryNomesDosCadastros, "NUMCAD",
                                             fiscal::ColunasDosCadastrosDaApuracao());
    edtProduto = fiscal::PesquisaDaApuracao(area, "edtProduto", dtsApuracaoITDocs, "ItemNumref", qryNomesDosProdutos, "NUMREF",
                                            fiscal::ColunasDosProdutosDaApuracao());
    // Each entry ties a column to a cell control by object name, so these names must equal the
    // ones given to the lists and searches above.
    grdDocs->setControlType({QStringLiteral("CodDocFiscal;CustomEdit;cbxCodDocFiscal;F"), QStringLiteral("NumEmitente;CustomEdit;edtEmitente;F"),
                             QStringLiteral("ItemNumref;CustomEdit;edtProduto;F")});
    grdProcs->setControlType({QStringLiteral("Origem;CustomEdit;cbxOrigemProc;F")});
    grdOpProp->setControlType({QStringLiteral("CodOR;CustomEdit;cbxCodOR;F"), QStringLiteral("Origem;CustomEdit;cbxOrigemOR;F")});

    RegistrarGrade(grdApuracaoIT, qryApuracaoIT, {QStringLiteral("CodAjuste")});
    // Documents and processes are registered with the adjustments as their parent and
    // NumApuraçãoIT as the linking column, since they belong to an adjustment and not directly to
    // the header.
    RegistrarGrade(grdDocs, qryApuracaoITDocs, {QString::fromUtf8("Número")}, &qryApuracaoIT, QString::fromUtf8("NumApuraçãoIT"));
    // a process row stands by either number
    RegistrarGrade(grdProcs, qryApuracaoITProcs, {QString::fromUtf8("NúmeroDA"), QString::fromUtf8("NúmeroProc")}, &qryApuracaoIT,
                   QString::fromUtf8("NumApuraçãoIT"));
    RegistrarGrade(grdOpProp, qryApuracaoOpProp, {QStringLiteral("CodOR")});
    // Cuts the value to the code just before the row is posted: "002-ICMS da..." becomes "002",
    // and a bare "002" stays as it is. A null is left null and does not turn into an empty text.
    qryApuracaoOpProp.beforePost.set([](db::Dataset &d) {
        // an entry chosen whole keeps its code
        db::Field &codigo = d.fieldByName(QStringLiteral("CodOR"));
        if (!codigo.value().isNull())
            codigo.setValue(codigo.asString().trimmed().left(3));
    });
    // The model is cut at the first hyphen and not at a fixed width, so codes of different lengths
    // work. A text without a hyphen is only trimmed.
    qryApuracaoITDocs.beforePost.set([](db::Dataset &d) {
        db::Field &modelo = d.fieldByName(QStringLiteral("CodDocFiscal"));
        if (!modelo.value().isNull())
            modelo.setValue(modelo.asString().trimmed().section(u'-', 0, 0).trimmed());
    });
    // ExcluirAjuste either returns, letting the dataset's own delete go on, or throws, which stops
    // it.
    qryApuracaoIT.beforeDelete.set([this](db::Dataset &d) { ExcluirAjuste(d); });
    // the save links the documents and processes held to the adjustment shown
    qryApuracaoIT.beforeScroll.set([this](db::Dataset &) {
        // A row counts as pending when its update has not been sent yet, or when it is still being
        // typed or edited and was not even posted. A closed dataset has nothing pending.
        const auto pendente = [](const db::Dataset &d) {
            return d.isActive() && (d.updatesPending() || d.state() == db::DatasetState::Insert || d.state() == db::DatasetState::Edit);
        };
        // Gravando and Ajustando exempt the moves made while the form itself is saving or
        // adjusting, which would otherwise be refused as if the user had made them.
        if (!Gravando && !Ajustando && (pendente(qryApuracaoITDocs) || pendente(qryApuracaoITProcs)))
            throw EErro(QString::fromUtf8("Grave a apuração antes de passar a outro ajuste: os documentos e processos deste ajuste "
                                          "ainda não foram gravados."));
    });

    TamanhoFixo(900, 650);
    // The states must be open before CarregarLista, which fills the state list from them.
    if (ModuloDados) {
        qryEstados.open();
        edtUF->CarregarLista();
        qryNomesDosCadastros.open();
        qryNomesDosProdutos.open();
    }
    Concluir();
}

QStringList TEdicaoApuracaoPorEstadoEFD::ExclusoesDependentes() const
{
    // Documents and processes are reached through their adjustments, as the header's number is
    // looked up in the adjustments table. If apuração 7 has adjustments 20 and 21, the rows of
    // both go. The statements need those adjustments to be still there: once they are deleted, the
    // inner select finds nothing and the rows would stay behind.
    const QString modelo = QString::fromUtf8("delete from [%1] where [NumApuraçãoIT] in "
                                             "(select [NumApuraçãoIT] from [%2] where [NumApuração] = :CHAVE)");
    return {modelo.arg(Tabela("Docs"), Tabela("IT")), modelo.arg(Tabela("Procs"), Tabela("IT"))};
}

// Runs from beforeDelete and has three ways out. It returns when the ordinary delete should go on,
// throws EErro when something is unsaved, and otherwise deletes the rows itself and ends with
// EAbort.
void TEdicaoApuracaoPorEstadoEFD::ExcluirAjuste(db::Dataset &ajustes)
{
    db::Connection *conexao = ajustes.connection();
    // inside "Excluir" the whole apuração goes in its transaction
    if (!conexao || conexao->inTransaction())
        return;
    // A null number means the adjustment has no key to delete by in the database, so the dataset's
    // own delete is enough.
    const QVariant ajuste = ajustes.fieldByName(QString::fromUtf8("NumApuraçãoIT")).value();
    if (ajuste.isNull())
        return;
    // The adjustments are read again afterwards, which would lose updates still held, so the user
    // must save first.
    if (ajustes.updatesPending() || qryApuracaoITDocs.updatesPending() || qryApuracaoITProcs.updatesPending())
        throw EErro(QString::fromUtf8("Grave a apuração antes de excluir um ajuste."));
    TAmpulheta ampulheta;
    conexao->beginTransaction();
    try {
        // The adjustment goes last, so that its documents and processes never point to a row
        // already deleted. For adjustment 20 this runs three deletes, all with AJUSTE = 20.
        for (const QString &tabela : {Tabela("Docs"), Tabela("Procs"), Tabela("IT")}) {
            db::Dataset exclusao(QStringLiteral("qryExclusaoDoAjuste"));
            exclusao.setConnection(conexao);
            exclusao.setSql(QString::fromUtf8("delete from [%1] where [NumApuraçãoIT] = :AJUSTE").arg(tabela));
            exclusao.paramByName(QStringLiteral("AJUSTE")).setValue(ajuste);
            exclusao.execSQL();
        }
        conexao->commit();
    } catch (...) {
        // A failure in one delete undoes those before it, and the error goes on to the caller with
        // the grid not yet reread.
        conexao->rollback();
        throw;
    }
    // The rows were deleted by separate statements that this dataset knows nothing of, so it is
    // reopened to drop the deleted adjustment from the grid.
    ajustes.close();
    ajustes.open();
    Ajustar();
    // The deletion is already done. Returning normally would let the dataset's own delete go on,
    // now against the reread rows, where another adjustment may be current.
    throw EAbort();
}
