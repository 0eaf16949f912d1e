/*
 * Provides two edit windows, one for a cash desk and one for its entries, built from controls
 * bound by field name to the base class's TabelaEdicao. Each constructor chooses the SQL, creates
 * the controls, calls Loaded on them, opens the datasets and finishes with Inicializar; this order
 * is shared by both. Saving and deleting are guarded by overrides that throw EErro to refuse. A
 * change to a desk's balance or date goes through a replaceable authorisation function and is
 * logged, while an entry already tied to a payable cannot be altered or removed.
 */
#include "Caixas/EdicaoCaixa.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/forms/controles/DBCheckBox.h"
#include "Repositorio/forms/controles/DBChave.h"
#include "Repositorio/forms/controles/DBDataHora.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/controles/DBEdicaoPesquisa.h"
#include "mainwindow/servicos/JanelaPrincipal.h"
#include "mainwindow/servicos/MDConsultas.h"
#include "mainwindow/servicos/PedeAutorizador.h"
#include "platform/ui/MdiHost.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>

namespace {

// The parts of one form row. The pointers are not owning: both controls sit inside linha, so
// hiding or reparenting linha carries them along.
struct TCodigoComPesquisa {
    TDBEdicao *codigo;
    TDBEdicaoPesquisa *pesquisa;
    QWidget *linha;
};

// A code box beside the lookup that shows what the code names.
TCodigoComPesquisa CodigoComPesquisa(TEdicaoBase *janela, const QString &nome, const QString &campo, db::Dataset *consulta,
                                     const QString &chave, const QString &exibido, const QString &tituloExibido = QStringLiteral("Descrição"))
{
    // Both controls are bound to the same field through the same data source, so the code typed in
    // one and the name picked in the other are two views of a single value.
    auto *linha = new QWidget(janela);
    auto *l = new QHBoxLayout(linha);
    l->setContentsMargins(0, 0, 0, 0);
    auto *codigo = new TDBEdicao(linha, QStringLiteral("edt") + nome, &janela->dtsTabelaEdicao, campo);
    codigo->setMaximumWidth(90);
    auto *pesquisa = new TDBEdicaoPesquisa(linha);
    pesquisa->setObjectName(QStringLiteral("cbx") + nome);
    pesquisa->DefinirDataSource(&janela->dtsTabelaEdicao);
    pesquisa->DefinirDataField(campo);
    pesquisa->LookupField = chave;
    // Each entry has three parts separated by tabs, the first being the lookup's field and the
    // last its title. The description comes before the code.
    pesquisa->Selected = {exibido + QStringLiteral("\t40\t") + tituloExibido, chave + QStringLiteral("\t10\tCódigo")};
    pesquisa->CanBeBlank = true;
    // Without a shared query the row is still built; the lookup just has no table assigned.
    if (consulta)
        pesquisa->DefinirLookupTable(consulta);
    codigo->DefinirLinkCombo(pesquisa);
    l->addWidget(codigo);
    l->addWidget(pesquisa, 1);
    return {codigo, pesquisa, linha};
}

// The row's label leads to its code box, as the operator's Alt key and the tab order expect.
void Rotular(QFormLayout *campos, const TCodigoComPesquisa &c)
{
    // addRow makes the whole row widget the label's buddy, and a plain container takes no keyboard
    // focus, so the buddy is moved to the code box. This has to come after addRow, since there is
    // no label to find before it.
    if (auto *r = qobject_cast<QLabel *>(campos->labelForField(c.linha)))
        r->setBuddy(c.codigo);
}

// Picks a query of MDConsultas by member pointer, or null when that module is absent, which
// CodigoComPesquisa accepts. The query remains the module's and is shared, so the windows must not
// delete it.
db::Dataset *Compartilhada(db::Dataset TMDConsultas::*consulta) { return MDConsultas ? &(MDConsultas->*consulta) : nullptr; }

// Compares the edited value with the one read. Two nulls count as unchanged even if the variants
// holding them compare as different.
bool Mudou(const db::Field &f) { return f.value() != f.oldValue() && !(f.value().isNull() && f.oldValue().isNull()); }

// The default: an administrator may; anyone else names an authoriser who is one, or who
// authorises payments.
bool AutorizarPeloPrompt(QString &autorizador)
{
    // An administrator passes without a prompt and autorizador stays empty, so the log entry then
    // carries Autorizador="".
    if (TJanelaPrincipal *j = JanelaPrincipal(); j && j->OperadorAdministrador())
        return true;
    TPedeAutorizador prompt(ui::mainWindow());
    prompt.Direito = QStringLiteral("Saldo do caixa");
    prompt.DefinirMensagem(QStringLiteral("A alteração do saldo ou da data do caixa precisa de um autorizador."));
    // Accepting the prompt is not enough: the operator query must be open and hold a row, or there
    // is nobody whose rights can be checked.
    if (prompt.exec() != QDialog::Accepted || !prompt.qryOperador.isActive() || prompt.qryOperador.isEmpty())
        return false;
    // A column the query does not have counts as not marked, so an absent right denies rather than
    // grants.
    const auto marcado = [&](const char *campo) {
        const db::Field *f = prompt.qryOperador.findField(QString::fromLatin1(campo));
        return f && f->asString().trimmed().toUpper() == u"S";
    };
    // Either mark is sufficient; the change is refused when both are missing.
    if (!marcado("SUPER") && !marcado("Autorizador"))
        return false;
    autorizador = prompt.qryOperador.fieldByName(QStringLiteral("NOME")).asString().trimmed();
    return true;
}

// Holds the one authorisation function used by all desk windows. Being a local static, it is set
// to the prompt on first use, and the returned reference is what DefinirAutorizacao assigns
// through.
TCaixaEdicao::TAutorizacao &Autorizacao()
{
    static TCaixaEdicao::TAutorizacao a = AutorizarPeloPrompt;
    return a;
}

// A null date gives an empty text, so the log shows "Data=" with nothing after it.
QString Data(const QVariant &v) { return v.isNull() ? QString() : v.toDateTime().date().toString(QStringLiteral("dd/MM/yyyy")); }

}

// The aliases Nome and IdCaixa are the names the desk lookup of the entry window asks for, so they
// must change together. The order follows the desk's own name, although the text shown begins with
// the person responsible.
QString SqlDaListaDeCaixas()
{
    return QStringLiteral("select CADASTRO.NOMECAD + ' (' + Caixa.Nome + ')' as Nome, Caixa.idCaixa as IdCaixa "
                          "from Caixa left outer join CADASTRO on Caixa.Responsável=CADASTRO.NUMCAD order by Caixa.Nome");
}

// An empty function restores the prompt, so the stored one can always be called. The change
// affects windows already open too, because the function is looked up at each save.
void TCaixaEdicao::DefinirAutorizacao(TAutorizacao a) { Autorizacao() = a ? std::move(a) : AutorizarPeloPrompt; }

TCaixaEdicao::TCaixaEdicao(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TEdicaoBase(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("CaixaEdicao"));
    setWindowTitle(QStringLiteral("Caixa: Edição"));
    // The window can be built without ModuloDados; the connection is then left as it was.
    if (ModuloDados)
        TabelaEdicao.setConnection(&ModuloDados->Empresa);
    TabelaEdicao.setSql(QStringList{QStringLiteral("select * from Caixa"), QStringLiteral("where idCaixa=:CHAVE")});

    auto *campos = new QFormLayout;
    edtNumero = new TDBChave(this);
    edtNumero->setObjectName(QStringLiteral("edtNumero"));
    edtNumero->DefinirDataSource(&dtsTabelaEdicao);
    edtNumero->SearchField = QStringLiteral("idCaixa");
    edtNome = new TDBEdicao(this, QStringLiteral("edtNome"), &dtsTabelaEdicao, QStringLiteral("Nome"));
    // The field, the lookup's key and the lookup's text have different names: Responsável in Caixa
    // holds a NUMCAD, and NOMECAD is what is shown for it.
    const TCodigoComPesquisa responsavel = CodigoComPesquisa(this, QStringLiteral("Responsavel"), QStringLiteral("Responsável"),
                                                             Compartilhada(&TMDConsultas::qryCadastro), QStringLiteral("NUMCAD"),
                                                             QStringLiteral("NOMECAD"), QStringLiteral("Nome"));
    edtResponsavel = responsavel.codigo;
    cbxResponsavel = responsavel.pesquisa;
    const TCodigoComPesquisa conta = CodigoComPesquisa(this, QStringLiteral("ContaTrf"), QStringLiteral("ContaTrf"),
                                                       Compartilhada(&TMDConsultas::qryBanco), QStringLiteral("CODCONTA"),
                                                       QStringLiteral("NOMEBANCO"), QStringLiteral("Banco"));
    edtContaTrf = conta.codigo;
    cbxContaTrf = conta.pesquisa;
    campos->addRow(QStringLiteral("Número"), edtNumero);
    campos->addRow(QStringLiteral("Nome"), edtNome);
    campos->addRow(QStringLiteral("Responsável"), responsavel.linha);
    campos->addRow(QStringLiteral("Conta corrente para transferências"), conta.linha);
    // Done after the rows were added, because Rotular finds each label through its row.
    Rotular(campos, responsavel);
    Rotular(campos, conta);
    auto *saldo = new QGroupBox(QStringLiteral("Saldo"), this);
    auto *s = new QFormLayout(saldo);
    edtSaldo = new TDBEdicao(saldo, QStringLiteral("edtSaldo"), &dtsTabelaEdicao, QStringLiteral("Saldo"));
    edtData = new TDBDataHora(saldo);
    edtData->setObjectName(QStringLiteral("edtData"));
    edtData->DefinirDataSource(&dtsTabelaEdicao);
    edtData->DefinirDataField(QStringLiteral("Data"));
    s->addRow(QStringLiteral("Valor"), edtSaldo);
    s->addRow(QStringLiteral("Data"), edtData);
    AreaCliente()->addLayout(campos);
    AreaCliente()->addWidget(saldo);
    AreaCliente()->addStretch();
    btnOK->hide();
    btnCancelar->hide();
    resize(460, 260);

    // The controls are told they are complete before the table opens, so the bindings are settled
    // when the first record arrives.
    for (TDBEdicao *c : {edtNome, edtResponsavel, edtContaTrf, edtSaldo})
        c->Loaded();
    edtNumero->Loaded();
    TabelaEdicao.open();
    Inicializar();
}

// Lets a save that touches neither the balance nor the date through at once, so renaming a desk
// needs no authoriser. Otherwise it demands authorisation and then records the old and new values.
// Nothing is logged when authorisation is refused, since the throw comes first.
void TCaixaEdicao::AoGravarRegistro()
{
    const db::Field &saldo = TabelaEdicao.fieldByName(QStringLiteral("Saldo"));
    const db::Field &data = TabelaEdicao.fieldByName(QStringLiteral("Data"));
    if (!Mudou(saldo) && !Mudou(data))
        return;
    QString autorizador;
    // The first pair of parentheses fetches the current function and the second calls it, which
    // fills in autorizador when someone else gave the permission.
    if (!Autorizacao()(autorizador))
        throw EErro(QStringLiteral("O saldo e a data do caixa só podem ser alterados por um administrador ou com um autorizador"));
    db::Dataset regmov;
    // Logs on the connection of the table being edited rather than taking one from ModuloDados,
    // which may be null.
    regmov.setConnection(TabelaEdicao.connection());
    regmov.setSql(QStringLiteral("exec RegistrarMovimento @Operador = :Operador, @Tipo = :Tipo, @Tabela = :Tabela, @Complemento = :Complemento"));
    regmov.paramByName(QStringLiteral("Operador")).setValue(ModuloDados ? ModuloDados->ObterNomeOperador() : QString());
    regmov.paramByName(QStringLiteral("Tipo")).setValue(QStringLiteral("Saldo do caixa"));
    regmov.paramByName(QStringLiteral("Tabela")).setValue(QStringLiteral("Caixa"));
    // Gives for example Caixa=7,Autorizador="Posto
    // ""B""",SaldoAnterior=100.00,Saldo=80.00,DataAnterior=01/03/2024,Data=05/03/2024. Quotes in
    // the name are doubled so the field's end stays recognisable, and a null balance is written as
    // 0.00. One arg call replaces the six placeholders together, so a percent sign in the name
    // does no harm.
    regmov.paramByName(QStringLiteral("Complemento"))
        .setValue(QStringLiteral("Caixa=%1,Autorizador=\"%2\",SaldoAnterior=%3,Saldo=%4,DataAnterior=%5,Data=%6")
                      .arg(TabelaEdicao.fieldByName(QStringLiteral("idCaixa")).asString(), QString(autorizador).replace(u'"', QStringLiteral("\"\"")),
                           QString::number(saldo.oldValue().toDouble(), 'f', 2), QString::number(saldo.value().toDouble(), 'f', 2),
                           Data(data.oldValue()), Data(data.value())));
    regmov.execSQL();
}

// Builds the same controls for each mode, then adapts them: Modo chooses the SQL, the title, what
// is hidden and the default situation. A mode other than '1' or '2' gets the general maintenance
// form.
TCaixaDocsEdicao::TCaixaDocsEdicao(QWidget *dono, QChar modo, std::unique_ptr<TSolicitante> solicitante)
    : TEdicaoBase(dono, false, std::move(solicitante)), Modo(modo)
{
    setObjectName(QStringLiteral("CaixaDocsEdicao"));
    if (ModuloDados) {
        TabelaEdicao.setConnection(&ModuloDados->Empresa);
        qryCaixas.setConnection(&ModuloDados->Empresa);
        qryObras.setConnection(&ModuloDados->Empresa);
    }
    // The desk and site lists serve only as lookups here, so both are opened read-only.
    qryCaixas.setLockType(db::LockType::ReadOnly);
    qryCaixas.setSql(SqlDaListaDeCaixas());
    qryObras.setLockType(db::LockType::ReadOnly);
    qryObras.setSql(QStringLiteral("select Nome,Número,Data,DataInicio from vObra order by Nome"));

    auto *campos = new QFormLayout;
    edtNumero = new TDBChave(this);
    edtNumero->setObjectName(QStringLiteral("edtNumero"));
    edtNumero->DefinirDataSource(&dtsTabelaEdicao);
    edtNumero->SearchField = QStringLiteral("idCaixaDocs");
    edtData = new TDBDataHora(this);
    edtData->setObjectName(QStringLiteral("edtData"));
    edtData->DefinirDataSource(&dtsTabelaEdicao);
    edtData->DefinirDataField(QStringLiteral("Data"));
    const TCodigoComPesquisa obra = CodigoComPesquisa(this, QStringLiteral("Obra"), QStringLiteral("Obra"), &qryObras,
                                                      QStringLiteral("Número"), QStringLiteral("Nome"), QStringLiteral("Nome"));
    edtObra = obra.codigo;
    cbxObra = obra.pesquisa;
    campos->addRow(QStringLiteral("Número"), edtNumero);
    campos->addRow(QStringLiteral("Data"), edtData);
    campos->addRow(QStringLiteral("Obra"), obra.linha);
    Rotular(campos, obra);

    // The supplier and document rows sit in a panel of their own so that mode '1' can hide the
    // group with one call.
    pnlFornecedor = new QWidget(this);
    pnlFornecedor->setObjectName(QStringLiteral("pnlFornecedor"));
    auto *f = new QFormLayout(pnlFornecedor);
    f->setContentsMargins(0, 0, 0, 0);
    const TCodigoComPesquisa fornecedor = CodigoComPesquisa(this, QStringLiteral("Fornecedor"), QStringLiteral("idCadastro"),
                                                            Compartilhada(&TMDConsultas::qryCadastro), QStringLiteral("NUMCAD"),
                                                            QStringLiteral("NOMECAD"), QStringLiteral("Nome"));
    edtFornecedor = fornecedor.codigo;
    cbxFornecedor = fornecedor.pesquisa;
    const TCodigoComPesquisa documento = CodigoComPesquisa(this, QStringLiteral("Documento"), QStringLiteral("Documento"),
                                                           Compartilhada(&TMDConsultas::qryDocument), QStringLiteral("CODDOC"),
                                                           QStringLiteral("DESCDOC"));
    edtDocumento = documento.codigo;
    cbxDocumento = documento.pesquisa;
    edtNumeroDoc = new TDBEdicao(pnlFornecedor, QStringLiteral("edtNumeroDoc"), &dtsTabelaEdicao, QStringLiteral("Número"));
    edtSerie = new TDBEdicao(pnlFornecedor, QStringLiteral("edtSerie"), &dtsTabelaEdicao, QStringLiteral("Série"));
    // The row was created with the window as parent; adding it to this layout moves it into the
    // panel, so it hides together with the panel.
    f->addRow(QStringLiteral("Fornecedor"), fornecedor.linha);
    f->addRow(QStringLiteral("Documento"), documento.linha);
    Rotular(f, fornecedor);
    Rotular(f, documento);
    f->addRow(QStringLiteral("Número"), edtNumeroDoc);
    f->addRow(QStringLiteral("Série"), edtSerie);
    campos->addRow(pnlFornecedor);

    edtValor = new TDBEdicao(this, QStringLiteral("edtValor"), &dtsTabelaEdicao, QStringLiteral("Valor"));
    edtHistorico = new TDBEdicao(this, QStringLiteral("edtHistorico"), &dtsTabelaEdicao, QStringLiteral("Histórico"));
    const TCodigoComPesquisa centro = CodigoComPesquisa(this, QStringLiteral("CentroCusto"), QStringLiteral("Centro de custo"),
                                                        Compartilhada(&TMDConsultas::qryCentroCusto), QStringLiteral("CONTACC"),
                                                        QStringLiteral("A09_DESCST"));
    edtCentroCusto = centro.codigo;
    cbxCentroCusto = centro.pesquisa;
    const TCodigoComPesquisa categoria = CodigoComPesquisa(this, QStringLiteral("Categoria"), QStringLiteral("Categoria"),
                                                           Compartilhada(&TMDConsultas::qryCategoria), QStringLiteral("CONTAEV"),
                                                           QStringLiteral("DESCEVENTO"));
    edtCategoria = categoria.codigo;
    cbxCategoria = categoria.pesquisa;
    campos->addRow(QStringLiteral("Valor"), edtValor);
    campos->addRow(QStringLiteral("Histórico"), edtHistorico);
    campos->addRow(QStringLiteral("Centro de custo"), centro.linha);
    campos->addRow(QStringLiteral("Categoria"), categoria.linha);
    Rotular(campos, centro);
    Rotular(campos, categoria);

    chkSuprimento = new TDBCheckBox(this);
    chkSuprimento->setObjectName(QStringLiteral("chkSuprimento"));
    chkSuprimento->setText(QStringLiteral("&Suprimento"));
    // The box stores a letter in Tipo: ticked is C, which raises the desk's balance in the closing
    // window, and unticked is D, which lowers it.
    chkSuprimento->ValueChecked = QStringLiteral("C");
    chkSuprimento->ValueUnchecked = QStringLiteral("D");
    chkSuprimento->DefinirDataSource(&dtsTabelaEdicao);
    chkSuprimento->DefinirDataField(QStringLiteral("Tipo"));
    chkTransferencia = new TDBCheckBox(this);
    chkTransferencia->setObjectName(QStringLiteral("chkTransferencia"));
    chkTransferencia->setText(QStringLiteral("&Transferência"));
    // Ticked stores T and unticked Q in Situação. The closing sums debits of these two kinds
    // separately, T as transfers and Q as the amount billed.
    chkTransferencia->ValueChecked = QStringLiteral("T");
    chkTransferencia->ValueUnchecked = QStringLiteral("Q");
    chkTransferencia->DefinirDataSource(&dtsTabelaEdicao);
    chkTransferencia->DefinirDataField(QStringLiteral("Situação"));
    auto *marcas = new QHBoxLayout;
    marcas->addWidget(chkSuprimento);
    marcas->addWidget(chkTransferencia);
    marcas->addStretch();
    campos->addRow(marcas);
    const TCodigoComPesquisa caixa = CodigoComPesquisa(this, QStringLiteral("Caixa"), QStringLiteral("idCaixa"), &qryCaixas,
                                                       QStringLiteral("IdCaixa"), QStringLiteral("Nome"), QStringLiteral("Nome"));
    edtCaixa = caixa.codigo;
    cbxCaixa = caixa.pesquisa;
    // This label is made by hand so that it can be kept and hidden along with its row. addRow sets
    // no buddy for a label passed in as a widget, hence the explicit setBuddy below.
    lblCaixa = new QLabel(QStringLiteral("Caixa"), this);
    lblCaixa->setObjectName(QStringLiteral("lblCaixa"));
    campos->addRow(lblCaixa, caixa.linha);
    lblCaixa->setBuddy(caixa.codigo);
    AreaCliente()->addLayout(campos);
    AreaCliente()->addStretch();

    QString titulo, sql;
    // Mode '2' edits open transfers that belong to no desk. The transfer box and the desk row are
    // hidden because the SQL already fixes both: Situação must be T and idCaixa null.
    if (Modo == u'2') {
        titulo = QStringLiteral("Edição de lançamentos");
        sql = QStringLiteral("select * from CaixaDocs where Pgto is null and idCaixaDocs=:CHAVE and idCaixa is null and Situação='T'");
        chkSuprimento->setText(QStringLiteral("&Crédito"));
        for (QWidget *w : std::initializer_list<QWidget *>{chkTransferencia, lblCaixa, caixa.linha})
            w->hide();
    } else if (Modo == u'1') {
        // Mode '1' edits open entries that belong to a desk; AoGravarRegistro demands the desk on
        // saving, in keeping with this condition.
        titulo = QStringLiteral("Caixa: Edição de lançamentos");
        sql = QStringLiteral("select * from CaixaDocs where idCaixa is not null and Pgto is null and idCaixaDocs=:CHAVE");
        pnlFornecedor->hide();
    } else {
        // This select also brings closed entries, so they can be looked at; RecusarFechado is what
        // keeps them from being changed.
        titulo = QStringLiteral("Manutenção de lançamentos");
        sql = QStringLiteral("select * from CaixaDocs where idCaixaDocs=:CHAVE");
    }
    setWindowTitle(titulo);
    TabelaEdicao.setSql(sql);
    // A new entry starts as a debit, with situation T in mode '2' and Q in the others. In mode '2'
    // the T matters: with Q the saved entry would not meet that mode's own select, and the box
    // that could correct it is hidden.
    TabelaEdicao.afterInsert.chain([this](db::Dataset &d) {
        d.fieldByName(QStringLiteral("Tipo")).setValue(QStringLiteral("D"));
        d.fieldByName(QStringLiteral("Situação")).setValue(Modo == u'2' ? QStringLiteral("T") : QStringLiteral("Q"));
        GuardarValorPadrao(d.fieldByName(QStringLiteral("Tipo")));
        GuardarValorPadrao(d.fieldByName(QStringLiteral("Situação")));
    });
    resize(520, Modo == u'1' ? 330 : 430);
    for (TDBEdicao *c : {edtObra, edtFornecedor, edtDocumento, edtNumeroDoc, edtSerie, edtValor, edtHistorico, edtCentroCusto,
                         edtCategoria, edtCaixa})
        c->Loaded();
    edtNumero->Loaded();
    // The lookup lists are opened before the entry, so they already have rows when its codes need
    // a name.
    qryCaixas.open();
    qryObras.open();
    TabelaEdicao.open();
    Inicializar();
}

void TCaixaDocsEdicao::RecusarFechado()
{
    // the stored row decides, so what the closing billed stays as it billed it
    const db::Field &pgto = TabelaEdicao.fieldByName(QStringLiteral("Pgto"));
    // The value as read comes first and the edited one serves only when that is null. If payable
    // 512 closed the entry and Pgto was then cleared on screen, 512 is still found and the change
    // refused. An entry passes when both are null.
    const QVariant gravado = pgto.oldValue().isNull() ? pgto.value() : pgto.oldValue();
    if (!gravado.isNull())
        throw EErro(QStringLiteral("Este lançamento já foi fechado pelo documento %1 e não pode ser alterado").arg(gravado.toString()));
}

// Deleting needs no check of the desk, so the closed test is the only one made.
void TCaixaDocsEdicao::AntesDeExcluirRegistro() { RecusarFechado(); }

// The closed test runs first, so a closed entry is refused for that reason even if its desk is
// also blank. Only mode '1' insists on a desk; mode '2' works on entries that have none.
void TCaixaDocsEdicao::AoGravarRegistro()
{
    RecusarFechado();
    if (Modo == u'1' && TabelaEdicao.fieldByName(QStringLiteral("idCaixa")).isNull())
        throw EErro(QStringLiteral("O caixa deve ser informado"));
}

// The window is created on the heap with the main window as its owner and handed to MostrarForm.
// The requester moves into the window, so the caller's pointer is empty afterwards.
void AbrirCaixaEdicao(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TCaixaEdicao(ui::mainWindow(), std::move(solicitante)));
}

// modo is fixed for the life of the window, as the constructor shapes the form and the SQL by it;
// another mode needs another window.
void AbrirCaixaDocsEdicao(QChar modo, std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TCaixaDocsEdicao(ui::mainWindow(), modo, std::move(solicitante)));
}
