/*
 * Builds the data forms behind the registration labels, one for the general register and one for
 * the birthdays in a period. Each constructor writes its main query as a list of lines, makes it
 * the report's principal dataset and then ties the detail query to the current row through
 * ligarClasse. The position of a line in the list is a contract with the options windows, which
 * overwrite lines by number, so a line added or dropped ahead of a numbered one changes what they
 * overwrite. The general form draws its label from kEtiqueta, while the birthday form loads a
 * stored model.
 */
#include "masterdata/consultas/EtiquetaCadastro.h"

#include "Repositorio/reports/ModelosRelatorio.h"
#include "masterdata/Etiquetas_p.h"

using namespace etiquetas;

namespace {

// The registration's classes, following the main query's current row.
void ligarClasse(db::Dataset &classe, db::Dataset &cadastro, report::Report &relatorio)
{
    // Without ModuloDados the query still gets its text and its place in the report, but no
    // connection is set here.
    if (ModuloDados) {
        classe.setConnection(&ModuloDados->Geral);
        ModuloDados->LigarDataSet(classe);
    }
    classe.setLockType(db::LockType::ReadOnly);
    // NUMCAD is the one link to the main row. A registration with classes B and A gives the rows A
    // and B, and one without a class gives no rows.
    SeguirCadastro(classe, cadastro, QStringLiteral("select Classe from CLASSCAD where NUMCAD = :NUMCAD order by Classe"));
    relatorio.addDataset(QStringLiteral("frpClasse"), classe);
}

// The quoted names are column aliases of the general label query, accents included, so an alias
// renamed there must be renamed here too.
const QStringList kEtiqueta = {
    QStringLiteral("[Cadastro.\"Nome\"]"),
    QStringLiteral("[Cadastro.\"Logradouro\"], [Cadastro.\"Número\"] [Cadastro.\"Complemento\"]"),
    QStringLiteral("[Cadastro.\"Bairro\"] - [Cadastro.\"Cidade\"] - [Cadastro.\"Estado\"]"),
    QStringLiteral("CEP [Cadastro.\"CEP\"] [Cadastro.\"País\"]")};

}

TEtiquetaCadastroVisualizacao::TEtiquetaCadastroVisualizacao(QWidget *dono) : TVisualizacaoDeRelatorio(dono)
{
    setObjectName(QStringLiteral("EtiquetaCadastroVisualizacao"));
    QStringList l;
    l << QStringLiteral("select * from (")                                                                          // 0
      << QStringLiteral("select Cadastro.NUMCAD as [Número do cadastro], Cadastro.NOMECAD as Nome, Cadastro.IDENT as Identificação,")
      << QStringLiteral("Cadastro.CGCCPF as CGCouCPF, Cadastro.INSCEST as Inscrição, Cadastro.TELEFONE as Telefone,")
      << QStringLiteral("Cadastro.ENDERECO as Logradouro, ltrim(Cadastro.NUMERO) as Número, Cadastro.COMPLEMENTO as Complemento,")
      << QStringLiteral("Cadastro.BAIRRO as Bairro, Cadastro.CIDADE as Cidade, Cadastro.ESTADO as Estado, Cadastro.CEP as CEP,")
      << QStringLiteral("Cadastro.DATNASC as Nascimento, Cadastro.PAIS as País, Cadastro.EMAIL as [E-mail],")       // 5
      << QStringLiteral("AlunosDaTurma.Turma as Turma, Turma.[Área] as [Área], /*Linha 6*/");                      // 6
    // A text "A when B when C end" splits into A, B and "C end". It becomes the lines "A when B"
    // and "when C", and the closing end goes to a line of its own. With twelve months that makes 1
    // + 11 lines, 7 to 18, and the end falls on 19.
    const QString meses = MesPorExtenso(QStringLiteral("Cadastro.DATNASC"));
    // The month names take lines 7 to 19, one "when" a line, so the marked lines keep their places.
    QStringList casos = meses.split(QStringLiteral(" when "));
    // Taken in a statement of its own, since C++ does not fix which of two takeFirst calls in one
    // expression runs first.
    const QString inicio = casos.takeFirst();
    l << inicio + QStringLiteral(" when ") + casos.takeFirst();                                                      // 7
    for (const QString &c : casos)
        l << QStringLiteral("when ") + c;                                                                            // 8..18
    l.last().remove(QStringLiteral(" end"));
    l << QStringLiteral("end as [Mês Nascimento]")                                                                   // 19
      << QStringLiteral("from TabelasQVR..CADASTRO Cadastro")                                                        // 20
      << QStringLiteral("left outer join AlunosDaTurma on AlunosDaTurma.Aluno = Cadastro.NUMCAD "
                        "left outer join Turma on Turma.[Código] = AlunosDaTurma.Turma /*Linha 21*/")             // 21
      << QStringLiteral("where Cadastro.NUMCAD in (select NUMCAD from TabelasQVR..CLASSCAD where Classe = :CLASSE) /*Linha 22*/")
      << QStringLiteral(") t")
      << QStringLiteral("/*WHERE*/");
    // The text is set afterwards as a list, so that its entries are the lines that get replaced by
    // number.
    LigarConsulta(Cadastro, QString());
    Cadastro.setSql(l);
    Consultas << &Cadastro << &Classe;
    UsarComoPrincipal(Relatorio, Cadastro);
    ligarClasse(Classe, Cadastro, Relatorio);
    DesenharEtiqueta(Relatorio, kEtiqueta);
}

TEtiquetaCadastroAniversariosVisualizacao::TEtiquetaCadastroAniversariosVisualizacao(QWidget *dono)
    : TVisualizacaoDeRelatorio(dono)
{
    setObjectName(QStringLiteral("EtiquetaCadastroAniversariosVisualizacao"));
    QStringList l;
    l << QStringLiteral("select * from (")                                                                           // 0
      << QStringLiteral("select * from (")                                                                           // 1
      << QStringLiteral("select Cadastro.NUMCAD as [Número do cadastro], Cadastro.NOMECAD as Nome, Cadastro.IDENT as Identificação,")
      << QStringLiteral("Cadastro.CGCCPF as CGCouCPF, Cadastro.INSCEST as Inscrição, Cadastro.CELULAR as Celular,")
      << QStringLiteral("Cadastro.TELEFONE as Telefone, Cadastro.FAX as Fax, Cadastro.ENDERECO as Endereço, Cadastro.BAIRRO as Bairro,")
      << QStringLiteral("Cadastro.CIDADE as Cidade, Cadastro.ESTADO as Estado, Cadastro.CEP as CEP,")                // 5
      // The first birthday on or after the interval's start, so an interval across the new
      // year finds both ends.
      << QStringLiteral("dbo.BuscaAniversario(Cadastro.DATNASC, :DataIni) as Aniversário, Cadastro.PAIS as País, Cadastro.EMAIL as [E-mail],")
      << QStringLiteral("Cadastro.COMPLEMENTO as COMPLEMENTO, ltrim(Cadastro.NUMERO) as Numero")                     // 7
      << QStringLiteral("from TabelasQVR..CADASTRO Cadastro where")                                                  // 8
      << LinhaDaClasseDosAniversarios + QStringLiteral("/*Linha 9*/")                                                // 9
      << QStringLiteral("Cadastro.DATNASC is not null")                                                              // 10
      << QStringLiteral(") t where Aniversário between :DataIni and :DataFim")                                       // 11
      << QStringLiteral(") t2")
      << QStringLiteral("/*WHERE*/");
    LigarConsulta(Cadastro, QString());
    Cadastro.setSql(l);
    Consultas << &Cadastro << &Classe;
    UsarComoPrincipal(Relatorio, Cadastro);
    ligarClasse(Classe, Cadastro, Relatorio);
    // The model is loaded once both datasets are in the report.
    CarregarModeloDoPrograma(QStringLiteral("EtiquetaCadastroAniversarios"), Relatorio);
}
